// The view's share of the session file: the molecule transform the device
// drives, 148 bytes of raw float32, and the saved forces put back.
#include <algorithm>
#include <ostream>
#include <vector>

#include "haptics/haptics.h"
#include "network/export/applied_force_record.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"
#include "view/opengl_form.h"

namespace OpenGLForm {
namespace {

void writeFloats(std::ostream& out, const float* values, int count) {
  out.write(reinterpret_cast<const char*>(values), static_cast<std::streamsize>(count * sizeof(float)));
}

// Written when no device object exists (Save Session is offered only with
// one): the transform of a molecule nobody has moved, so the block keeps
// its place in the file.
constexpr float kIdentity4[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
constexpr float kIdentity3[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
constexpr float kNoTranslation[3] = {0, 0, 0};

}  // namespace

static_assert(sizeof(float) * (16 + 9 + 9 + 3) == COpenGL::kHapticTransformBlockBytes);

void COpenGL::writeHapticTransformationData(std::ostream& out) {
  // Each getter copies its matrix under the device's tick lock, so no value
  // written is one the servo is halfway through changing.
  const bool device = deviceInUse();
  writeFloats(out, device ? haptics->getHapticsTransform() : kIdentity4, 16);
  const float* lastRot = device ? haptics->getHapticsLastRot() : kIdentity3;
  console::line() << "close: " << lastRot[7];
  writeFloats(out, lastRot, 9);
  writeFloats(out, device ? haptics->getHapticsThisRot() : kIdentity3, 9);
  const float* translation = device ? haptics->getTVEC() : kNoTranslation;
  console::line() << "close: " << translation[0] << " " << translation[1] << " " << translation[2];
  writeFloats(out, translation, 3);
}

void COpenGL::insertHapticTransformationData(const float transform[16], const float lastRot[9],
                                             const float thisRot[9], const float translation[3]) {
  if (!deviceInUse()) return;
  haptics->setHapticsTransform(transform);
  haptics->setHapticsLastRot(lastRot);
  haptics->setHapticsThisRot(thisRot);
  console::line() << "open: " << translation[0] << " " << translation[1] << " " << translation[2];
  haptics->setTranslationVector(translation[0], translation[1], translation[2]);
}

bool COpenGL::applyForceToXRK(int i, const float force[3], float magnitude, float eqForce, const int state[22]) {
  AppliedForceRecord record;
  record.index = i;
  std::copy_n(force, 3, record.force);
  record.forceMagnitude = magnitude;
  record.eqForce = eqForce;
  std::copy_n(state, 22, record.stateArray);
  return restoreForces({record}) == 1;
}

int COpenGL::restoreForces(const std::vector<AppliedForceRecord>& records) {
  // A push while the forces are being placed would make the restore act on
  // the touched node, so contact stays off from the first record to the
  // last. The device's own setting comes back afterwards, so a load that
  // starts with contact suppressed keeps it suppressed.
  const bool device = deviceInUse();
  const int contact = device ? haptics->getStatus() : 0;
  if (device) haptics->setReconfiguringMolecule(0);
  int restored = 0;
  for (const AppliedForceRecord& record : records) {
    const bool grabbed = grabbedAlready(record.index);
    if (!my_XRK_Model->restoreAppliedForce(record)) continue;
    ++restored;
    // As a live pull's first grab of the node: the undo takes it off.
    if (device && !grabbed) haptics->keepRestoredSelection(record.index);
  }
  if (device) haptics->setReconfiguringMolecule(contact);
  return restored;
}

bool COpenGL::grabbedAlready(int node) const {
  const Atom* atom = my_XRK_Model->getAtom(node);
  if (atom == nullptr) return false;
  const auto hold = my_XRK_Model->lockForces();
  return atom->selected;
}

}  // namespace OpenGLForm
