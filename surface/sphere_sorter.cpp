/*
 * Ranks atoms by squared distance and collects the indices of the closest. Both sortAtomList forms
 * put the largest distance first with quicksort, then read the list from its back; one of them
 * first builds that list from atoms and a centre. No state is kept between calls, and results are
 * appended to whatever the output already holds.
 */
#include "surface/sphere_sorter.h"

#include <cmath>
#include <utility>

#include "molecule/atom.h"

namespace {

template <typename Visit>
void visitNearest(int n, Visit visit) {
  // With four entries this visits 3, 2 and 1; index 0, the farthest, is not reached.
  for (int i = 0; i < SphereSorter::kMaxNearest && n - i - 1 > 0; ++i) visit(n - i - 1);
}

}  // namespace

void SphereSorter::sortAtomList(std::vector<int>& out, std::vector<DistanceInfo>& list) {
  const int n = static_cast<int>(list.size());
  quicksort(list, 0, n - 1);
  visitNearest(n, [&](int i) { out.push_back(list[i].atomIndex); });
}

void SphereSorter::sortAtomList(std::vector<int>& out, const std::vector<Atom*>& atoms, Vector3d centre,
                                const std::vector<Atom*>& table, std::vector<DistanceInfo>& sorted) {
  std::vector<DistanceInfo> list;
  for (const Atom* atom : atoms) {
    const float d2 = euclidDistance(atom->localPosition, centre);
    // A squared distance of 2401 gives 4.9 and stays, while 2500 gives exactly 5 and is left out.
    if (std::sqrt(double(d2)) / 10.0 < 5.0) list.push_back({d2, atom->index});
  }
  const int n = static_cast<int>(list.size());
  quicksort(list, 0, n - 1);
  sorted = list;
  visitNearest(n, [&](int i) {
    const int k = list[i].atomIndex;
    if (k >= 0 && k < static_cast<int>(table.size()) && table[k] != nullptr) out.push_back(table[k]->index);
  });
}

void SphereSorter::quicksort(DistanceInfo* array, int lo, int hi) {
  while (lo < hi) {
    const int m = partition(array, lo, hi);
    quicksort(array, lo, m);
    // The pivot comes from lo, so the split is below hi and both parts shrink.
    lo = m + 1;
  }
}

void SphereSorter::quicksort(std::vector<DistanceInfo>& list, int lo, int hi) {
  if (lo < 0 || hi >= static_cast<int>(list.size())) return;
  quicksort(list.data(), lo, hi);
}

int SphereSorter::partition(DistanceInfo* array, int lo, int hi) {
  const float pivot = array[lo].distance;
  int i = lo - 1;
  int j = hi + 1;
  for (;;) {
    // Strict comparisons stop both scans at equal distances, which keeps them inside the range.
    do --j;
    while (pivot > array[j].distance);
    do ++i;
    while (pivot < array[i].distance);
    if (i >= j) return j;
    std::swap(array[i], array[j]);
  }
}

int SphereSorter::partition(std::vector<DistanceInfo>& list, int lo, int hi) { return partition(list.data(), lo, hi); }

float SphereSorter::euclidDistance(const Vector3d& a, const Vector3d& b) {
  return static_cast<float>(a.squaredEuclideanDistance(b));
}
