/*
 * Builds an atom from the given values: one position seeds all four position fields, and a new
 * Mass is tied to the atom through the address of localPosition.
 */
#include "molecule/atom.h"

#include <cctype>
#include <utility>

namespace {

// Blank text leaves first equal to last and gives an empty string; " 42 " ends with first = 1 and
// last = 3, giving "42".
std::string trimmed(const std::string& text) {
  std::size_t first = 0, last = text.size();
  while (first < last && std::isspace(static_cast<unsigned char>(text[first]))) ++first;
  while (last > first && std::isspace(static_cast<unsigned char>(text[last - 1]))) --last;
  return text.substr(first, last - first);
}

}  // namespace

Atom::Atom(Vector3d position, Vector3d colour, std::string info, float radius, int index,
           std::vector<Mass*>& masses, std::string element, std::string resSeq, std::string resName,
           std::string chainID) {
  vdwRadius = static_cast<float>(double(radius) - double(origHapticRadius));
  this->radius = radius;
  initialPosition = localPosition = originalPosition = filePosition = position;
  this->colour = colour;
  this->info = std::move(info);
  this->index = index;
  // localPosition is set before its address is passed on. The atom and masses hold the same
  // pointer, so it may be deleted only once.
  mass = new Mass(&localPosition);
  masses.push_back(mass);
  this->element = std::move(element);
  this->resSeq = trimmed(resSeq);
  this->resName = std::move(resName);
  this->chainID = std::move(chainID);
  initialRadius = radius;
}
