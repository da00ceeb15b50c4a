#pragma once
// The stylus of the pointer-driven device, moved by the mouse over the view
// (UI thread). The pointer's window position maps to the stylus through the
// inverse of the projection the cursor is drawn with, at a depth that lets
// the user touch what is under the pointer: over a node the stylus goes to
// that node's depth (the nearest drawn sphere the pointer's ray meets);
// away from the molecule it rests inside the workspace box, so that no wall
// is pushed and edge panning never starts by accident. While the stylus is
// at a node, which may lie beyond the walls, edge panning is held off.
// The camera is the one the view saved for the last frame
// (haptics/frame_matrices.h).
#include <optional>

#include "math/vector3d.h"

class ElasticNetworkModel;
class NovintHaptics;

namespace haptics {

// A point of the view's GL window: origin bottom left, device pixels.
struct WindowPoint {
  double x = 0.0;
  double y = 0.0;
};

// Where a point of world space shows in the last frame.
WindowPoint windowPointOf(const Vector3d& world);

class PointerStylus {
 public:
  // World units the stylus moves in depth per wheel step.
  static constexpr double kDepthStep = 6.0;

  PointerStylus(NovintHaptics& device, ElasticNetworkModel& model);

  // No button held: on a node the stylus touches it, elsewhere it rests.
  void hover(WindowPoint p);
  // The left button goes down: over a node the stylus goes to it with the
  // pull button held, and the result is true; elsewhere it rests.
  bool press(WindowPoint p);
  // While held, x and y follow the pointer at the pull's depth.
  void drag(WindowPoint p);
  // Positive steps move the held stylus away from the viewer.
  void moveInDepth(int steps);
  // The left button goes up: the pull ends as a Falcon release does, and
  // the stylus rests.
  void release(WindowPoint p);
  bool held() const { return held_; }
  // The stylus rests where the pointer's ray crosses the workspace's middle
  // plane, inside the walls.
  void rest(WindowPoint p);

  // The nearest node whose drawn sphere the pointer's ray meets, or -1.
  int nodeUnder(WindowPoint p) const;

 private:
  // The stylus at the node's depth under the pointer.
  void onNode(int node, WindowPoint p, int buttons);
  void send(const Vector3d& world, int buttons);

  NovintHaptics& device_;
  ElasticNetworkModel& model_;
  bool held_ = false;
  double depth_ = 0.0;  // window depth of the held stylus
  Vector3d stylus_;     // where it was last put (world)
  std::optional<bool> panningBefore_;  // edge panning as the user left it
};

}  // namespace haptics
