#pragma once
// Nearest-first selection of up to 8 neighbours from a list of squared
// distances.
#include <vector>

#include "math/vector3d.h"
#include "molecule/distance_info.h"

class Atom;

class SphereSorter {
 public:
  static constexpr int kMaxNearest = 8;

  // Sorts list largest first, then appends to out the atomIndex of the
  // nearest entries, nearest first: at most 8, never the farthest.
  static void sortAtomList(std::vector<int>& out, std::vector<DistanceInfo>& list);
  // The same over the atoms within 5 A of centre; the sorted list is copied
  // into sorted and the indices are read through table.
  static void sortAtomList(std::vector<int>& out, const std::vector<Atom*>& atoms, Vector3d centre,
                           const std::vector<Atom*>& table, std::vector<DistanceInfo>& sorted);
  // Entries lo..hi, largest distance first.
  static void quicksort(DistanceInfo* array, int lo, int hi);
  static void quicksort(std::vector<DistanceInfo>& list, int lo, int hi);
  // Hoare partition of lo..hi (step, then test); returns the split index.
  static int partition(DistanceInfo* array, int lo, int hi);
  static int partition(std::vector<DistanceInfo>& list, int lo, int hi);
  static float euclidDistance(const Vector3d& a, const Vector3d& b);
};
