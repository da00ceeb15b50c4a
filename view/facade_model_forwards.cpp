// What the main window reads from and sets on the network model.
#include <vector>

#include "molecule/super_atom.h"
#include "network/model/elastic_network_model.h"
#include "view/opengl_form.h"

namespace OpenGLForm {

// Like the other forwards to the model here, this needs my_XRK_Model to be set; only
// getXRK_loadMode copes with null.
int COpenGL::getAmountOfAtoms() const { return my_XRK_Model->amountOfAtoms; }
int COpenGL::getTotalModes() const { return my_XRK_Model->modeCount; }
int COpenGL::getMaxModes() const { return my_XRK_Model->totalMaxModes; }
double COpenGL::getS() const { return my_XRK_Model->hapticScale; }
float COpenGL::getRc() const { return my_XRK_Model->getRc(); }
void COpenGL::setRc(float r) { my_XRK_Model->setRc(r); }
bool COpenGL::getXRKSetup() const { return my_XRK_Model->setupDone; }
bool COpenGL::getXRK_loaded() const { return my_XRK_Model->networkLoaded; }
// Gives -1 while there is no model, so it can be asked before a load; getXRKSimulationMode reads
// the same field but needs the model.
int COpenGL::getXRK_loadMode() const { return my_XRK_Model != nullptr ? my_XRK_Model->loadResult : -1; }
int COpenGL::getXRKSimulationMode() const { return my_XRK_Model->loadResult; }
std::string COpenGL::getPDB_Code() const { return my_XRK_Model->getPDB_Code(); }
double COpenGL::getRTotal() const { return my_XRK_Model->getRTotal(); }
double COpenGL::getRMSingle(int i) const { return my_XRK_Model->getRMSingle(i); }
double COpenGL::getRM(int n) const { return my_XRK_Model->getRMForTest(n); }
std::vector<Atom*> COpenGL::getAtomContactList() const { return my_XRK_Model->getContactList(); }
ForceArrowState COpenGL::copyNodeForces(const Atom& node) const { return my_XRK_Model->copyForceArrow(node); }
// Reads and clears the flag in one step, so a request set by setForceNeedsUpdate just afterwards
// stays for the next call. Two requests before one call give a single true.
bool COpenGL::newForceAdded() { return my_XRK_Model->listNeedsUpdate.exchange(false); }
void COpenGL::setForceNeedsUpdate() { my_XRK_Model->listNeedsUpdate = true; }
void COpenGL::setRenderForces(bool b) { my_XRK_Model->setForceRender(b); }
void COpenGL::setRenderingSpheresXrk(bool b) { my_XRK_Model->setRenderingSpheres(b); }
void COpenGL::parseLabelXRK(void* label) { my_XRK_Model->setLabelPointer(label); }
void COpenGL::deselectAll() { my_XRK_Model->deselectAll(); }
void COpenGL::calculateY() { my_XRK_Model->calculateY(); }

// The radii are static members, so the change reaches beyond the current model and needs none
// loaded. An r of 1.5 sets all three to 15.
void COpenGL::setNewSphereSize(float r) {
  SuperAtom::hapticRadius = SuperAtom::origHapticRadius = SuperAtom::defaultHapticRadius = r * 10.0f;
}

// Comes from the view's own copy of the device parameters, which setupNovint refreshes only after
// the device has initialised; no model is needed.
float COpenGL::getForceMax() const { return deviceParams.forceMax; }

}  // namespace OpenGLForm
