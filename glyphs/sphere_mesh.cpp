/*
 * Computes a sphere as stacked latitude bands round the y axis, each a zigzag of vertex pairs. The
 * same unit direction serves as the normal and, scaled by the radius and moved to the centre, as
 * the position.
 */
#include "glyphs/sphere_mesh.h"

#include <cmath>

namespace {

// The angles start from these float constants, not from exact pi.
constexpr float kTwoPi = 6.28318530717958647692f;
constexpr float kHalfPi = 1.57079632679489661923f;

float narrow(double value) { return static_cast<float>(value); }

// With n = 6 the bands start at -90, -30 and 30 degrees, and band 3 gives the last upper edge at
// 90.
float latitude(int band, int n) { return narrow(band * double(kTwoPi) / n - double(kHalfPi)); }

}  // namespace

SphereMesh SphereMesh::build(float cx, float cy, float cz, float r, int n) {
  SphereMesh mesh;
  if (n < 2) return mesh;
  mesh.bands = n / 2;
  mesh.verticesPerBand = 2 * (n + 1);
  const std::size_t count = std::size_t(mesh.bands) * std::size_t(mesh.verticesPerBand);
  mesh.normals.reserve(3 * count);
  mesh.vertices.reserve(3 * count);
  mesh.triIndices.reserve(count);

  auto addVertex = [&](float theta, float longitude) {
    const float ex = narrow(std::cos(double(longitude)) * std::cos(double(theta)));
    const float ey = narrow(std::sin(double(theta)));
    const float ez = narrow(std::sin(double(longitude)) * std::cos(double(theta)));
    mesh.normals.insert(mesh.normals.end(), {ex, ey, ez});
    mesh.vertices.insert(mesh.vertices.end(), {narrow(cx + double(r) * ex), narrow(cy + double(r) * ey),
                                               narrow(cz + double(r) * ez)});
    mesh.triIndices.push_back(static_cast<unsigned int>(mesh.triIndices.size()));
  };

  for (int i = 0; i < mesh.bands; ++i) {
    const float theta1 = latitude(i, n);
    const float theta2 = latitude(i + 1, n);
    // j runs to n inclusive, so the last pair comes back to the first longitude and closes the
    // band.
    for (int j = 0; j <= n; ++j) {
      const float theta3 = narrow(j * double(kTwoPi) / n);
      addVertex(theta1, theta3);
      addVertex(theta2, theta3);
    }
  }
  return mesh;
}
