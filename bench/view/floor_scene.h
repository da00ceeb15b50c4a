#pragma once
// The cheapest frame the renderer offers for a model frame's work: as many
// flat squares as node spheres, of their size, as many tube triangles and as
// many lines, all unlit from buffers filled once. What a frame costs beyond
// this is shading and the per-frame upload.
#include <vector>

#include "network/render/frame_geometry.h"

class ElasticNetworkModel;

class FloorScene {
 public:
  // GL. From the model as the view's last frame drew it, under the camera
  // that frame left current (a view without a device draws the molecule
  // untransformed).
  FloorScene(ElasticNetworkModel& model, bool springs);
  ~FloorScene();
  FloorScene(const FloorScene&) = delete;
  FloorScene& operator=(const FloorScene&) = delete;

  // GL. Clears and draws the scene; the caller swaps.
  void draw() const;

 private:
  double modelView_[16];
  double projection_[16];
  unsigned int buffers_[5] = {};
  int squareVertices_ = 0;
  int tubeIndices_ = 0;
  int springIndices_ = 0;
};
