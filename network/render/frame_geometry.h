#pragma once
// What one model frame draws from vertex buffers, worked out on the CPU from
// the frame's copy of the deformed positions: a quad per node sphere (shaded
// as a sphere by the impostor program), the backbone tubes as one triangle
// mesh, and each spring once. Plain data: filling it needs no GL context.
#include <cstddef>
#include <vector>

class ElasticNetworkModel;

struct FrameGeometry {
  // Four corners per node sphere, as the impostor program reads them:
  // centre x y z, corner u v (each -1 or 1), radius, colour r g b a.
  static constexpr std::size_t kSphereFloats = 10;
  std::vector<float> sphereCorners;
  // Per tube vertex: x y z, then the outward normal.
  static constexpr std::size_t kTubeFloats = 6;
  std::vector<float> tubeVertices;
  std::vector<unsigned int> tubeIndices;  // triangles, counter-clockwise from outside
  // The frame positions as x y z, for the springs.
  std::vector<float> nodePositions;

  std::size_t sphereCount() const { return sphereCorners.size() / (4 * kSphereFloats); }
};

// The node spheres and tubes of renderBackboneDeformable, in the same order
// with the same sizes and colours. Reads model.framePositions, the chain
// records updateBackboneAngles has rebuilt for the frame, the node colours,
// fullSpheres and currentZoom.
void fillBackboneGeometry(ElasticNetworkModel& model, FrameGeometry& geometry);

// The frame positions the spring lines index.
void fillNodePositions(const ElasticNetworkModel& model, FrameGeometry& geometry);

// The springs renderSprings draws, each once as a pair of node indices
// (renderSprings draws each from both ends, the same pixels twice), without
// the zero-length line of a node to itself. The springs do not change while
// the network is loaded, so this is worked out once per network.
std::vector<unsigned int> springPairs(const ElasticNetworkModel& model);
