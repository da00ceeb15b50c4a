// Times the surface construction of whole structures with a probe of
// 1.4 A: neighbour lists through the atom grid, cones, and triple points.
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "molecule/atom.h"
#include "molecule/data_tables.h"
#include "molecule/pdb_atom_record.h"
#include "surface/atom_surface.h"
#include "surface/grid.h"

namespace {

constexpr float kProbe = 14.0f;  // 1.4 A in scene units

// owned keeps the atoms alive while atoms lists the same objects as raw pointers for the surface
// calls. Both grow in step, so the index given to an atom is its place in either.
struct Structure {
  std::vector<Mass*> masses;
  std::vector<std::unique_ptr<Atom>> owned;
  std::vector<Atom*> atoms;
};

void load(const std::string& path, Structure& s) {
  const DataTables tables;
  std::ifstream in(path);
  std::string line;
  while (std::getline(in, line)) {
    // With a start of 0, rfind can only match at the beginning of the line, so this is a prefix
    // test that does not search the rest.
    if (line.rfind("ATOM", 0) != 0 && line.rfind("HETATM", 0) != 0) continue;
    pdb::AtomLineProblem problem;
    const auto record = pdb::readAtomRecord(line, problem);
    if (!record) continue;
    const auto found = tables.radiusTable().find(record->element);
    // An element missing from the table takes 10.0 before origHapticRadius comes off; the probe is
    // added only where the atom is made.
    const float vdw = (found == tables.radiusTable().end() ? 10.0f : found->second) - SuperAtom::origHapticRadius;
    const int index = static_cast<int>(s.atoms.size());
    s.owned.push_back(std::make_unique<Atom>(record->position, Vector3d(), record->info, vdw + kProbe, index,
                                             s.masses, record->element, record->resSeq, record->resName,
                                             record->chainID));
    s.atoms.push_back(s.owned.back().get());
  }
}

double seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

void run(const char* name, const std::string& path) {
  Structure s;
  load(path, s);
  // The box has to hold whole spheres, not just centres, so it grows by the radius: an atom at x =
  // 50 with radius 20 stretches it to 30..70.
  Vector3d lo = s.atoms[0]->localPosition, hi = lo;
  for (const Atom* a : s.atoms)
    for (unsigned i = 0; i < 3; ++i) {
      const float r = a->radius;
      (&lo.x)[i] = std::min((&lo.x)[i], a->localPosition[i] - r);
      (&hi.x)[i] = std::max((&hi.x)[i], a->localPosition[i] + r);
    }
  // The clock starts after loading and after the box is known, so file reading stays out of the
  // figures.
  auto start = std::chrono::steady_clock::now();
  Grid grid(lo, hi);
  grid.constructGrid(s.atoms);
  // Walks the linked list of each cell and checks each atom in it against that same cell; this
  // counts toward the neighbour time.
  for (int c = 0; c < Grid::kSize; ++c)
    for (const Cell::Node* n = grid.cells[c]->head; n != nullptr; n = n->next) grid.cells[c]->checkAtomAgainstList(n->atom);
  const double neighbourTime = seconds(start);
  start = std::chrono::steady_clock::now();
  for (Atom* a : s.atoms) calculateCones(*a, s.atoms);
  const double coneTime = seconds(start);
  start = std::chrono::steady_clock::now();
  long points = 0, neighbours = 0, cones = 0;
  for (Atom* a : s.atoms) {
    // Both point passes run for an atom before its counts are read.
    calculateNewIntersections(*a, s.atoms);
    calculateSecondPassIntersections(*a);
    points += a->amountOfIntersectionPoints;
    neighbours += a->amountOfIntersections;
    cones += a->amountOfCones;
  }
  const double pointTime = seconds(start);
  std::printf("%-5s atoms %6zu  neighbours %8ld  cones %8ld  points %8ld  |  grid+neighbours %8.3f s  cones %8.3f s  points %8.3f s\n",
              name, s.atoms.size(), neighbours, cones, points, neighbourTime, coneTime, pointTime);
}

}  // namespace

int main() {
  run("1UBI", std::string(CORVANE_TEST_DATA_DIR) + "/1UBI.pdb");
  run("3O21", std::string(CORVANE_BENCH_DATA_DIR) + "/3O21.pdb");
}
