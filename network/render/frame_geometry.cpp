/*
 * Turns one frame of the deformed network into flat arrays for vertex buffers.
 * fillBackboneGeometry walks the chains and the nodes in step, writing a quad per node and a tube
 * per segment, and rebuilds the tube indices only when the number of tubes changes. Sphere centres
 * come from framePositions but tubes from the chain records, so both must describe the same frame
 * before the call. springPairs gives node indices into the positions that fillNodePositions
 * writes, and these stay valid while the node order does.
 */
#include "network/render/frame_geometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"

namespace {

constexpr float kGrey = 200.0f / 255.0f;
constexpr float kTranslucent = 0.5f;
constexpr float kSphereRadius = 6.0f;  // the sphere display lists' radius
constexpr float kSmallDeformableScale = 0.3f;
constexpr float kTubeRadius = 2.0f;    // the cylinder display list's
constexpr int kTubeSlices = 8;

constexpr float kCorners[4][2] = {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}};

void addSphere(std::vector<float>& out, const Vector3d& centre, float radius, const Vector3d& colour) {
  for (const auto& corner : kCorners)
    out.insert(out.end(), {centre.x, centre.y, centre.z, corner[0], corner[1], radius, colour.x, colour.y, colour.z,
                           kTranslucent});
}

// The cylinder list's slices after the segment's transform (translate,
// orientation, a quarter turn about y, length along x): ring k of the
// start and of the end of the segment, with the slice's outward normal.
void addTube(std::vector<float>& out, XRKBackboneRenderingModel& record) {
  // The matrix columns are the images of the x, y and z axes, so the first is the segment's
  // direction and the other two span the tube's cross-section.
  const double* m = record.orientation.getMatrix();  // column-major
  const Vector3d along(static_cast<float>(m[0]), static_cast<float>(m[1]), static_cast<float>(m[2]));
  const Vector3d up(static_cast<float>(m[4]), static_cast<float>(m[5]), static_cast<float>(m[6]));
  const Vector3d side(static_cast<float>(m[8]), static_cast<float>(m[9]), static_cast<float>(m[10]));
  const Vector3d& p = record.position;
  const Vector3d end = p + along * record.segmentLength;
  for (int k = 0; k < kTubeSlices; ++k) {
    const double angle = 2.0 * M_PI * k / kTubeSlices;
    // The quarter turn about y takes the list's (sin, cos, 0) to (0, cos, -sin).
    const Vector3d normal = up * static_cast<float>(std::cos(angle)) - side * static_cast<float>(std::sin(angle));
    // Start before end, so slice k owns vertices 2k and 2k + 1 of its tube; tubeIndicesFor relies
    // on this order. At k = 2 the angle is 90 degrees and the normal is -side.
    for (const Vector3d& at : {p, end}) {
      const Vector3d v = at + normal * kTubeRadius;
      out.insert(out.end(), {v.x, v.y, v.z, normal.x, normal.y, normal.z});
    }
  }
}

// Indices depend on the number of tubes alone, so an equal size means the old ones still hold. A
// tube has 16 vertices and 48 indices: tube 1 starts at vertex 16, and its last slice, k = 7,
// joins vertices 30 and 31 back to 16 and 17.
void tubeIndicesFor(std::size_t tubes, std::vector<unsigned int>& out) {
  constexpr std::size_t kPerTube = 6 * kTubeSlices;
  if (out.size() == tubes * kPerTube) return;
  out.clear();
  out.reserve(tubes * kPerTube);
  for (std::size_t t = 0; t < tubes; ++t) {
    const auto base = static_cast<unsigned int>(t * 2 * kTubeSlices);
    for (unsigned int k = 0; k < kTubeSlices; ++k) {
      const unsigned int next = (k + 1) % kTubeSlices;
      const unsigned int a0 = base + 2 * k, b0 = a0 + 1, a1 = base + 2 * next, b1 = a1 + 1;
      // The slices turn from up towards -side, clockwise round the segment
      // seen from outside: counter-clockwise is start, end, next slice.
      out.insert(out.end(), {a0, b0, a1, a1, b0, b1});
    }
  }
}

}  // namespace

void fillBackboneGeometry(ElasticNetworkModel& model, FrameGeometry& geometry) {
  geometry.sphereCorners.clear();
  geometry.tubeVertices.clear();
  // The smaller size bounds g, so neither array is read past its end if the two differ.
  const std::size_t count = std::min(model.framePositions.size(), model.nodes.size());
  // Zoom scales the spheres only; the tube radius stays 2. At zoom 1 a sphere's radius is 6, or
  // 1.8 when fullSpheres is off.
  const float scale = (model.fullSpheres ? 1.0f : kSmallDeformableScale) * model.currentZoom.load();
  geometry.sphereCorners.reserve(count * 4 * FrameGeometry::kSphereFloats);
  geometry.tubeVertices.reserve(count * 2 * kTubeSlices * FrameGeometry::kTubeFloats);
  std::size_t tubes = 0;
  // Runs on across chains while j restarts in each, so the records must follow the node order.
  // Chains of 3 and 2 nodes give 5 spheres and 3 tubes, as the last node of a chain starts no
  // segment.
  std::size_t g = 0;
  for (std::vector<XRKBackboneRenderingModel>& chain : model.chainRenderModels) {
    for (std::size_t j = 0; j < chain.size() && g < count; ++j, ++g) {
      const Atom* node = model.nodes[g];
      const Vector3d colour = node != nullptr ? node->residueColour : Vector3d(kGrey, kGrey, kGrey);
      addSphere(geometry.sphereCorners, model.framePositions[g], kSphereRadius * scale, colour);
      if (j + 1 < chain.size()) {
        addTube(geometry.tubeVertices, chain[j]);
        ++tubes;
      }
    }
  }
  tubeIndicesFor(tubes, geometry.tubeIndices);
}

void fillNodePositions(const ElasticNetworkModel& model, FrameGeometry& geometry) {
  // Every frame position is written, in order and without gaps, so node i starts at float 3i.
  geometry.nodePositions.resize(3 * model.framePositions.size());
  float* out = geometry.nodePositions.data();
  for (const Vector3d& p : model.framePositions) {
    *out++ = p.x;
    *out++ = p.y;
    *out++ = p.z;
  }
}

std::vector<unsigned int> springPairs(const ElasticNetworkModel& model) {
  const int count = std::min<int>(static_cast<int>(model.framePositions.size()), static_cast<int>(model.nodes.size()));
  std::vector<std::pair<unsigned int, unsigned int>> pairs;
  // The last node is not visited as a start, so a spring of its own is found through the other
  // node's list.
  for (int i = 0; i + 1 < count; ++i) {
    const Atom* node = model.nodes[i];
    if (node == nullptr || node->connectedAtoms == nullptr) continue;
    for (int k = 0; k < node->amountOfConnectedAtoms; ++k) {
      const Atom* other = node->connectedAtoms[k];
      // Skips atoms whose index lies outside the drawn nodes, since the result is used to index
      // the positions.
      if (other == nullptr || other->index < 0 || other->index >= count || other->index == i) continue;
      const auto a = static_cast<unsigned int>(i), b = static_cast<unsigned int>(other->index);
      // Smaller index first, so that a spring met from both ends, 2 to 5 and 5 to 2, becomes (2,
      // 5) twice and the sort and unique below leave one.
      pairs.emplace_back(std::min(a, b), std::max(a, b));
    }
  }
  std::sort(pairs.begin(), pairs.end());
  pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
  std::vector<unsigned int> indices;
  indices.reserve(2 * pairs.size());
  for (const auto& [a, b] : pairs) indices.insert(indices.end(), {a, b});
  return indices;
}
