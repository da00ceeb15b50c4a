/*
 * Scales each axis separately and shifts it so that the centres of the two boxes meet; there is no
 * rotation.
 */
#include "platform/hdal/workspace_transform.h"

#include <algorithm>
#include <cmath>

namespace hdal {

bool hapticToAppTransform(const double deviceBox[6], const double appBox[6], bool uniformScale,
                          double transform[16]) {
  std::fill(transform, transform + 16, 0.0);
  for (int i = 0; i < 4; ++i) transform[5 * i] = 1.0;
  double scale[3];
  for (int axis = 0; axis < 3; ++axis) {
    const double deviceExtent = deviceBox[axis + 3] - deviceBox[axis];
    const double appExtent = appBox[axis + 3] - appBox[axis];
    // The negated comparisons make a NaN extent fail too. The matrix still holds the identity
    // here, since it gets its values only after all three axes pass.
    if (!(deviceExtent > 0.0) || !(appExtent >= 0.0) || !std::isfinite(appExtent / deviceExtent))
      return false;
    scale[axis] = appExtent / deviceExtent;
  }
  // The smallest scale on every axis keeps the mapped device box inside the application box.
  if (uniformScale) std::fill(scale, scale + 3, *std::min_element(scale, scale + 3));
  for (int axis = 0; axis < 3; ++axis) {
    const double deviceCentre = 0.5 * (deviceBox[axis] + deviceBox[axis + 3]);
    const double appCentre = 0.5 * (appBox[axis] + appBox[axis + 3]);
    transform[5 * axis] = scale[axis];
    // Device 0 to 2 onto application 10 to 14 gives scale 2 and offset 12 - 2 * 1 = 10, so 0 lands
    // on 10 and 2 on 14.
    transform[12 + axis] = appCentre - scale[axis] * deviceCentre;
  }
  return true;
}

}  // namespace hdal
