#pragma once
// Atoms in strictly ascending index, without duplicates. The list owns its
// nodes, never the atoms.
class Atom;

struct AtomListNode {
  Atom* atom = nullptr;
  AtomListNode* next = nullptr;
};

class AtomLinkedList {
 public:
  AtomListNode* head = nullptr;

  AtomLinkedList() = default;
  AtomLinkedList(const AtomLinkedList&) = delete;
  AtomLinkedList& operator=(const AtomLinkedList&) = delete;
  ~AtomLinkedList();

  // False, linking nothing, when an atom of that index is listed; a
  // supplied node then stays the caller's.
  bool add(Atom* atom);
  bool add(AtomListNode* node);
  bool insert(Atom* atom);
  bool insert(AtomListNode* node);
  // Unlinks and hands back the node of that atom's index; null when none.
  AtomListNode* remove(const Atom* atom);
};
