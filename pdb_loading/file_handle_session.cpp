// The version-1 session reader of FileHandle.
#include <algorithm>
#include <fstream>

#include "pdb_loading/file_handle.h"
#include "pdb_loading/version_one_session_file.h"
#include "platform/console/console.h"
#include "platform/ui/prompter.h"

namespace {

const char kSessionFileError[] = "Session File Error";

// Keeps first-seen order by a linear search, so a residue number used in two chains is listed
// once.
void appendIfMissing(std::vector<std::string>& list, const std::string& value) {
  if (std::find(list.begin(), list.end(), value) == list.end()) list.push_back(value);
}

// N comes from the source array; the caller's buffer has to have room for that many elements.
template <typename T, std::size_t N>
void copyOut(const T (&from)[N], T* to) {
  std::copy(from, from + N, to);
}

}  // namespace

bool FileHandle::de_serialize(const std::string& path, bool& flag1, bool& /*flag2*/, bool& flag3, float* block16a,
                              float* block9a, float* block9b, float* block16b, float* block3, int& value,
                              int* block40) {
  std::ifstream in(path, std::ios::binary);
  // The whole file is parsed into this local first, so the refusals below can return before a
  // member or an out-argument is touched.
  VersionOneSessionFile file;
  switch (readVersionOneSessionFile(in, file)) {
    case VersionOneProblem::None:
      break;
    case VersionOneProblem::WrongVersion:
      ui::showMessage("Unable to determine Session File Version...", kSessionFileError);
      return false;
    case VersionOneProblem::NotOpened:
      ui::showMessage("Unable to open the session file " + path, kSessionFileError);
      return false;
    case VersionOneProblem::Damaged:
      ui::showMessage("The session file " + path + " is short or damaged; nothing was read from it.",
                      kSessionFileError);
      return false;
  }
  // flag2 is left as the caller set it; the parsed file has no field for it.
  flag1 = file.flag1;
  flag3 = file.flag3;
  value = file.value;
  // Moves the PDB lines out of file but leaves its blocks alone, so they can still be copied
  // afterwards.
  takeSessionFile(file);
  copyOut(file.block16a, block16a);
  copyOut(file.block9a, block9a);
  copyOut(file.block9b, block9b);
  copyOut(file.block16b, block16b);
  copyOut(file.block3, block3);
  copyOut(file.block40, block40);
  backbone.calcDistances();
  return true;
}

// Turns the records into atoms in file order. The loop index serves as the atom's number and as
// its place in the model's original list. amountOfAtoms takes the file's count while atomList is
// appended to, so the list is expected to be empty on entry.
void FileHandle::takeSessionFile(VersionOneSessionFile& file) {
  const int count = static_cast<int>(file.atoms.size());
  amountOfAtoms = count;
  console::line() << "XRK atoms to read: " << count;
  elasticNetwork->setupAtomArrays(count);
  for (int i = 0; i < count; ++i) {
    VersionOneAtomRecord& r = file.atoms[i];
    auto* atom = new Atom(r.position, r.colour, r.info, r.radius, i, masses, r.element, r.resSeq, r.resName,
                          r.chainID);
    atom->init();
    atomList.push_back(atom);
    atom->setSelected(r.selected);
    if (r.selected) elasticNetwork->addAtomToList(atom);
    atom->forceRenderMode = r.forceRenderMode;
    atom->addAForce(r.hapticForce, r.forceMagnitude);
    atom->savedForce = r.savedForce;
    atom->initContactPoint = r.initContactPoint;
    atom->appliedForce = r.appliedForce;
    atom->deformedPosition = r.deformedPosition;
    atom->forceRenderVector = r.forceRenderVector;
    atom->bFactor = r.bFactor;
    atom->eqForce = r.eqForce;
    appendIfMissing(chainIDList, r.chainID);
    appendIfMissing(residueNameList, r.resName);
    appendIfMissing(residueNumberList, r.resSeq);
    elasticNetwork->addAtomToOriginalList(atom, i);
    // The record is not used again, so its line can be moved; this is why file is not const.
    elasticNetwork->addLineInfo(std::move(r.pdbLine));
  }
  elasticNetwork->setPPMatrix(true);
}
