/*
 * Keeps a singly linked list sorted by atom index. Both add and remove walk a pointer to the
 * incoming link, so the head needs no special case. The atom overload of add wraps the node
 * overload, and insert forwards to add.
 */
#include "surface/atom_linked_list.h"

#include "molecule/atom.h"

AtomLinkedList::~AtomLinkedList() {
  while (head != nullptr) {
    AtomListNode* next = head->next;
    delete head;
    head = next;
  }
}

bool AtomLinkedList::add(Atom* atom) {
  auto* node = new AtomListNode{atom, nullptr};
  if (add(node)) return true;
  // The refused node was never linked, so it is still this function's to free.
  delete node;
  return false;
}

bool AtomLinkedList::add(AtomListNode* node) {
  const int index = node->atom->index;
  AtomListNode** place = &head;
  while (*place != nullptr && (*place)->atom->index < index) place = &(*place)->next;
  // The walk stops at the first index not below the new one: in 2, 5, 9 a new 5 stops at 5 and is
  // refused, while a 6 goes in before 9.
  if (*place != nullptr && (*place)->atom->index == index) return false;
  node->next = *place;
  *place = node;
  return true;
}

bool AtomLinkedList::insert(Atom* atom) { return add(atom); }
bool AtomLinkedList::insert(AtomListNode* node) { return add(node); }

AtomListNode* AtomLinkedList::remove(const Atom* atom) {
  for (AtomListNode** place = &head; *place != nullptr; place = &(*place)->next)
    if ((*place)->atom->index == atom->index) {
      AtomListNode* node = *place;
      *place = node->next;
      // The node still points at its old successor; add overwrites that link if the node is listed
      // again.
      return node;
    }
  return nullptr;
}
