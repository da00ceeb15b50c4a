// Touching a node: a proxy point on the node's sphere that the tool drags
// along the surface only once it is more than `friction` away sideways. The
// hand is pulled toward the proxy by a spring and damped against sideways
// motion; the filtered force is limited to the square root of forceMax.
#include <cmath>

#include "haptics/molecule_frame.h"
#include "haptics/novint_haptics.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace {

constexpr double kFrictionGain = 0.1;
constexpr double kFilterNew = 0.01;
constexpr double kFilterKept = 0.99;

// Along the ray from the centre through p, at the given distance; a point at
// the centre stays.
Vector3d ontoSphere(const Vector3d& p, const Vector3d& centre, double distance) {
  const Vector3d out = p - centre;
  const double length = out.size();
  if (length == 0.0) return p;
  const double k = distance / length;
  return Vector3d(static_cast<float>(centre.x + out.x * k), static_cast<float>(centre.y + out.y * k),
                  static_cast<float>(centre.z + out.z * k));
}

}  // namespace

void NovintHaptics::setForce(Vector3d p, bool noRelease) {
  if (currentAtom == nullptr) return;
  const Atom& atom = *currentAtom;

  toolOffset = p - proxy;
  proxyNormal = Vector3d::normalize(proxy - atom.localPosition);
  normalMotion = proxyNormal * -Vector3d::dotProduct(toolOffset, proxyNormal);
  tangentMotion = normalMotion + toolOffset;
  const Vector3d sideways = tangentMotion;
  cursorLocal = proxyMoved = proxy;

  const float slide = tangentMotion.size();
  if (slide > friction) {
    tangentMotion = Vector3d::normalize(tangentMotion) * static_cast<float>(slide - friction);
    proxy = proxy + tangentMotion;
    const double r = atom.radius;
    const double reach = std::sqrt((6.0 * cameraZoom + r) * (r + 6.0));
    proxy = ontoSphere(proxy, enm->deformedPositionOf(atom), reach);
    proxyMoved = proxy;
  }

  scp = haptics::toWorldSpace(proxyMoved, moleculeMatrix);
  cursorWorld = scp;
  const Vector3d frictionTerm = haptics::rotateToWorld(sideways, moleculeMatrix) * static_cast<float>(-kFrictionGain);
  const Vector3d springTerm = (scp - posWorld) * myDeviceParams.stiffness;
  const Vector3d total = springTerm + frictionTerm;
  const float component[3] = {total.x, total.y, total.z};
  double lengthSquared = 0.0;
  for (int a = 0; a < 3; ++a) {
    smoothedForce[a] = component[a] * kFilterNew + prevSmoothedForce[a] * kFilterKept;
    lengthSquared += smoothedForce[a] * smoothedForce[a];
  }
  if (lengthSquared > myDeviceParams.forceMax) {
    const double k = std::sqrt(static_cast<double>(myDeviceParams.forceMax)) / std::sqrt(lengthSquared);
    for (double& f : smoothedForce) f *= k;
  }
  for (int a = 0; a < 3; ++a) prevSmoothedForce[a] = deviceForce[a] = smoothedForce[a];

  if (noRelease) return;
  constrainedPoint = enm->constrainToDeformedSphere(atom, p);
  releaseConditions(constrainedPoint, p);
}
