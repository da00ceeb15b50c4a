// The pointer's stylus through the camera the last frame saved; GLU's
// projections are plain arithmetic and need no current context.
#include <GL/glu.h>

#include <algorithm>
#include <cmath>

#include "haptics/frame_matrices.h"
#include "haptics/molecule_frame.h"
#include "haptics/novint_haptics.h"
#include "haptics/pointer_stylus.h"
#include "network/model/elastic_network_model.h"
#include "platform/hdal/pointer_device.h"

namespace haptics {
namespace {

// The drawn node sphere: the glyph's radius times the zoom, and smaller
// when the network is drawn with small spheres.
constexpr double kGlyphRadius = 6.0;
constexpr double kSmallSphereScale = 0.3;
// Inside the walls by this much, whatever rounding the mapping adds.
constexpr double kRestMargin = 1.0;

// Depth 0 is the near plane and 1 the far plane, so two calls at one window point give its ray.
// The coordinates start at zero, so the world origin comes back if GLU cannot invert the matrices.
Vector3d unproject(WindowPoint p, double depth) {
  double x = 0.0, y = 0.0, z = 0.0;
  gluUnProject(p.x, p.y, depth, modelView, projection, viewport, &x, &y, &z);
  return Vector3d(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z));
}

struct Projected {
  double x = 0.0, y = 0.0, depth = 0.0;
};

Projected project(const Vector3d& world) {
  Projected p;
  gluProject(world.x, world.y, world.z, modelView, projection, viewport, &p.x, &p.y, &p.depth);
  return p;
}

double windowDepthOf(const Vector3d& world) { return project(world).depth; }

// Distance along the unit direction d from o to the first meeting with the
// sphere, or a negative value when there is none ahead.
double rayToSphere(const Vector3d& o, const Vector3d& d, const Vector3d& centre, double radius) {
  // With d of unit length the quadratic is t² + 2bt + c = 0. For o at the origin, d along +z, the
  // centre at z = 10 and radius 6: b = -10, c = 64, root = 6, so t = 4.
  const Vector3d oc = o - centre;
  const double b = Vector3d::dotProduct(oc, d);
  const double c = static_cast<double>(Vector3d::dotProduct(oc, oc)) - radius * radius;
  const double discriminant = b * b - c;
  if (discriminant < 0.0) return -1.0;
  const double root = std::sqrt(discriminant);
  // The nearer root is behind o when o lies inside the sphere; the exit point is then returned.
  // With the sphere wholly behind, this is negative too.
  return -b - root >= 0.0 ? -b - root : -b + root;
}

}  // namespace

WindowPoint windowPointOf(const Vector3d& world) {
  const Projected p = project(world);
  return {p.x, p.y};
}

PointerStylus::PointerStylus(NovintHaptics& device, ElasticNetworkModel& model) : device_(device), model_(model) {}

int PointerStylus::nodeUnder(WindowPoint p) const {
  const float* matrix = device_.getTransform();
  // The ray is taken into molecule space once, rather than each node position out of it.
  const Vector3d nearLocal = toMoleculeSpace(unproject(p, 0.0), matrix);
  const Vector3d farLocal = toMoleculeSpace(unproject(p, 1.0), matrix);
  const Vector3d direction = Vector3d::normalize(farLocal - nearLocal);
  // At a zoom of 1.5 with small spheres this is 6 * 1.5 * 0.3 = 2.7.
  const double radius =
      kGlyphRadius * model_.currentZoom.load() * (model_.fullSpheres ? 1.0 : kSmallSphereScale);
  int nearest = -1;
  double nearestDistance = 0.0;
  // The two containers may differ in length; the index returned must be valid in both.
  const int count = static_cast<int>(std::min(model_.framePositions.size(), model_.nodes.size()));
  for (int i = 0; i < count; ++i) {
    const double t = rayToSphere(nearLocal, direction, model_.framePositions[static_cast<std::size_t>(i)], radius);
    // On equal distances the lower index stays.
    if (t >= 0.0 && (nearest < 0 || t < nearestDistance)) {
      nearest = i;
      nearestDistance = t;
    }
  }
  return nearest;
}

void PointerStylus::hover(WindowPoint p) {
  // A held stylus must keep its button bit; resting or touching here would send 0 and let go of
  // the pull.
  if (held_) return drag(p);
  const int node = nodeUnder(p);
  if (node >= 0)
    onNode(node, p, 0);
  else
    rest(p);
}

bool PointerStylus::press(WindowPoint p) {
  const int node = nodeUnder(p);
  if (node < 0) {
    rest(p);
    return false;
  }
  // Also sets depth_, which every later drag relies on.
  onNode(node, p, HDL_BUTTON_BIT2);
  held_ = true;
  return true;
}

void PointerStylus::drag(WindowPoint p) {
  if (held_) send(unproject(p, depth_), HDL_BUTTON_BIT2);
}

void PointerStylus::moveInDepth(int steps) {
  if (!held_ || steps == 0) return;
  // The ray runs through the stylus's own window point, so it stays at the same spot on screen
  // while its depth changes. Two steps back move it 12 units toward the viewer.
  const WindowPoint at = windowPointOf(stylus_);
  const Vector3d direction = Vector3d::normalize(unproject(at, 1.0) - unproject(at, 0.0));
  const Vector3d moved = stylus_ + direction * static_cast<float>(kDepthStep * steps);
  // Kept so that the next drag goes on at the new depth.
  depth_ = windowDepthOf(moved);
  send(moved, HDL_BUTTON_BIT2);
}

void PointerStylus::release(WindowPoint p) {
  if (!held_) return rest(p);
  held_ = false;
  // The button goes up before the pull is ended: a tick that still saw it held afterwards could
  // start the pull again.
  rest(p);
  device_.endPointerPull();
}

void PointerStylus::onNode(int node, WindowPoint p, int buttons) {
  // Saved only on the first node since the last rest; a second save would record the false set
  // here.
  if (!panningBefore_) {
    panningBefore_ = device_.getTranslates();
    device_.setTranslates(false);
  }
  const Vector3d centre =
      toWorldSpace(model_.framePositions[static_cast<std::size_t>(node)], device_.getTransform());
  depth_ = windowDepthOf(centre);
  send(unproject(p, depth_), buttons);
}

// Where the pointer's ray crosses the workspace's middle plane, kept inside
// the walls.
void PointerStylus::rest(WindowPoint p) {
  double box[6];
  device_.workspaceBox(box);
  const Vector3d nearPoint = unproject(p, 0.0);
  const Vector3d farPoint = unproject(p, 1.0);
  const double middle = 0.5 * (box[2] + box[5]);
  const double span = static_cast<double>(farPoint.z) - nearPoint.z;
  // A ray from z = 100 to z = -300 with the middle at 10 gives t = -90 / -400 = 0.225.
  const double t = span == 0.0 ? 0.0 : (middle - nearPoint.z) / span;
  const double crossing[3] = {nearPoint.x + (farPoint.x - nearPoint.x) * t,
                              nearPoint.y + (farPoint.y - nearPoint.y) * t, middle};
  float at[3];
  for (int a = 0; a < 3; ++a) {
    const double lo = box[a] + kRestMargin, hi = box[a + 3] - kRestMargin;
    // Walls at -50 and 50 clamp a crossing at 80 to 49. A box too thin for both margins gives its
    // centre, since clamp needs lo <= hi.
    at[a] = static_cast<float>(lo < hi ? std::clamp(crossing[a], lo, hi) : 0.5 * (box[a] + box[a + 3]));
  }
  send(Vector3d(at[0], at[1], at[2]), 0);
  // Panning comes back only after the stylus has been sent inside the walls, or a tick could pan
  // with it still beyond one.
  if (panningBefore_) {
    device_.setTranslates(*panningBefore_);
    panningBefore_.reset();
  }
}

void PointerStylus::send(const Vector3d& world, int buttons) {
  stylus_ = world;
  double device[3];
  device_.appToDevice(world, device);
  hdal::pointer::setStylus(device, buttons);
}

}  // namespace haptics
