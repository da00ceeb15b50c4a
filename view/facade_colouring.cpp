// Residue and chain colouring of the network, and the view's own list of
// residue colours.
#include <boost/algorithm/string/trim.hpp>

#include "network/model/elastic_network_model.h"
#include "view/opengl_form.h"

namespace OpenGLForm {
namespace {

// The names of the colours the colouring panel offers; another colour
// repeats the line before it.
const char* colourName(Vector3d c) {
  // Built once and made of string literals, so the returned pointer stays valid. Each name starts
  // with its separator because updateLists appends it straight after the key.
  static const struct {
    Vector3d colour;
    const char* name;
  } kNames[] = {
      {{0, 1, 1}, " : Cyan"}, {{1, 1, 0}, " : Yellow"}, {{0, 0, 0}, " : Black"},
      {{0, 0, 1}, " : Blue"}, {{1, 0.5f, 0}, " : Orange"}, {{0, 1, 0}, " : Green"},
  };
  for (const auto& entry : kNames)
    if (entry.colour == c) return entry.name;
  // Null means the colour has no name here. updateLists tests for it first, since appending a null
  // pointer to a std::string is undefined.
  return nullptr;
}

}  // namespace

// The forwards from here to removeAllResidues act on the network model and use my_XRK_Model
// unchecked, so a model must be set before they are called.
bool COpenGL::findResidue(const std::string& name) const { return my_XRK_Model->searchResidue(name); }
bool COpenGL::findChainID(const std::string& chain) const { return my_XRK_Model->searchChainID(chain); }
bool COpenGL::findSeqNum(const std::string& number) const { return my_XRK_Model->searchseqNumList(number); }
void COpenGL::addResidue(const std::string& name, Vector3d colour) { my_XRK_Model->addResidue(name, colour); }
void COpenGL::addEntireChain(const std::string& chain, Vector3d colour) { my_XRK_Model->addChainID(chain, colour); }
void COpenGL::addResChainID(const std::string& name, const std::string& chain, Vector3d colour) {
  my_XRK_Model->addResidueChain(name, chain, colour);
}
void COpenGL::addSeqChainID(const std::string& number, const std::string& chain, Vector3d colour) {
  my_XRK_Model->addSeqChain(number, chain, colour);
}
void COpenGL::addSeqNum(const std::string& number, Vector3d colour) { my_XRK_Model->addSeqNum(number, colour); }
void COpenGL::colourXRKChains() { my_XRK_Model->generateColourList(); }
void COpenGL::colourXRKGroups() { my_XRK_Model->generateColourListOverSeq(); }
void COpenGL::setBBColour(Vector3d colour) { my_XRK_Model->setBBColour(colour); }
void COpenGL::removeAllResidues() { my_XRK_Model->clearAllResCols(); }

// Changes only the view's own list, the one updateLists prints; colouring the model itself goes
// through addResidue.
bool COpenGL::addNewResidue(const std::string& name, Vector3d colour) {
  if (myResidueColourList.count(name) != 0) return false;
  myResidueColourList[boost::algorithm::trim_copy(name)] = colour;
  return true;
}

// erase returns how many entries went, so false means no entry had exactly this key.
bool COpenGL::removeResidue(const std::string& name) { return myResidueColourList.erase(name) != 0; }

// Rebuilds the whole text on each call, so removed residues leave no line behind. Key 12 with
// colour (0, 1, 1) gives "Residue Number: 12 : Cyan".
void COpenGL::updateLists(std::string& textBox) const {
  textBox.clear();
  std::string line;
  for (const auto& [key, colour] : myResidueColourList) {
    if (const char* name = colourName(colour)) line = "Residue Number: " + key + name;
    textBox += line + "\n";
  }
}

}  // namespace OpenGLForm
