#pragma once
// The vertex arrays of a latitude-band sphere, shared by the compiled sphere
// lists and the immediate-mode sphere so both give the same vertices in the
// same order. Plain data: building one needs no GL context.
#include <vector>

struct SphereMesh {
  // n segments give n / 2 bands of n + 1 vertex pairs, each pair one vertex
  // on the band's lower and one on its upper latitude. The indices number
  // the vertices in order, so the whole mesh is one triangle strip whose
  // bands join through degenerate triangles. n below 2 gives no bands.
  static SphereMesh build(float cx, float cy, float cz, float r, int n);

  int bands = 0;
  int verticesPerBand = 0;
  std::vector<float> normals;   // 3 per vertex, unit length
  std::vector<float> vertices;  // 3 per vertex
  std::vector<unsigned int> triIndices;
};
