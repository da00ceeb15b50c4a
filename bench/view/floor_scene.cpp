/*
 * Copies a model's frame geometry into static GL buffers once, then redraws it unlit with the
 * fixed-function pipeline. The constructor reads the current matrices and the model, expands
 * sphere corners into flat squares and uploads five buffers; draw reloads those matrices and
 * issues one call each for squares, tubes and, if present, springs. Construction, drawing and
 * destruction all need the same GL objects reachable from the current context.
 */
#include <GL/glew.h>

#include "floor_scene.h"

#include "network/model/elastic_network_model.h"

namespace {

template <typename T>
void fill(GLenum target, unsigned int buffer, const std::vector<T>& data) {
  glBindBuffer(target, buffer);
  glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STATIC_DRAW);
}

}  // namespace

FloorScene::FloorScene(ElasticNetworkModel& model, bool springs) {
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView_);
  glGetDoublev(GL_PROJECTION_MATRIX, projection_);
  const double* modelView = modelView_;
  FrameGeometry geometry;
  fillBackboneGeometry(model, geometry);
  fillNodePositions(model, geometry);

  // Squares facing the eye: the modelview's rows are the eye's axes in the
  // model's frame.
  const float right[3] = {float(modelView[0]), float(modelView[4]), float(modelView[8])};
  // GL returns matrices column by column, so row 1 lies at elements 1, 5 and 9.
  const float up[3] = {float(modelView[1]), float(modelView[5]), float(modelView[9])};
  std::vector<float> squares;
  const std::vector<float>& corners = geometry.sphereCorners;
  for (std::size_t i = 0; i < corners.size(); i += FrameGeometry::kSphereFloats) {
    // Each corner holds its centre at 0 to 2, in-plane offsets u and v, then radius r: u = 1, v =
    // -1, r = 2 gives centre + 2 right - 2 up.
    const float u = corners[i + 3], v = corners[i + 4], r = corners[i + 5];
    for (int k = 0; k < 3; ++k) squares.push_back(corners[i + k] + r * (u * right[k] + v * up[k]));
  }
  squareVertices_ = static_cast<int>(squares.size() / 3);
  tubeIndices_ = static_cast<int>(geometry.tubeIndices.size());
  const std::vector<unsigned int> pairs = springs ? springPairs(model) : std::vector<unsigned int>();
  springIndices_ = static_cast<int>(pairs.size());

  glGenBuffers(5, buffers_);
  fill(GL_ARRAY_BUFFER, buffers_[0], squares);
  fill(GL_ARRAY_BUFFER, buffers_[1], geometry.tubeVertices);
  fill(GL_ELEMENT_ARRAY_BUFFER, buffers_[2], geometry.tubeIndices);
  fill(GL_ARRAY_BUFFER, buffers_[3], geometry.nodePositions);
  fill(GL_ELEMENT_ARRAY_BUFFER, buffers_[4], pairs);
  // With a buffer left bound, later code passing client-memory pointers would have them read as
  // buffer offsets.
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

FloorScene::~FloorScene() { glDeleteBuffers(5, buffers_); }

void FloorScene::draw() const {
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glUseProgram(0);
  glDisable(GL_LIGHTING);
  glDisable(GL_BLEND);
  glMatrixMode(GL_PROJECTION);
  glLoadMatrixd(projection_);
  glMatrixMode(GL_MODELVIEW);
  glLoadMatrixd(modelView_);
  glEnableClientState(GL_VERTEX_ARRAY);

  glColor3f(0.6f, 0.6f, 0.6f);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[0]);
  // The pointer call captures the array buffer bound at that moment, so the bind must come first;
  // nullptr means offset 0.
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glDrawArrays(GL_QUADS, 0, squareVertices_);

  glColor3f(0.78f, 0.78f, 0.78f);
  glBindBuffer(GL_ARRAY_BUFFER, buffers_[1]);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[2]);
  // The stride steps over whole tube vertices, of which only the leading three floats, the
  // position, are read.
  glVertexPointer(3, GL_FLOAT, FrameGeometry::kTubeFloats * sizeof(float), nullptr);
  glDrawElements(GL_TRIANGLES, tubeIndices_, GL_UNSIGNED_INT, nullptr);

  if (springIndices_ > 0) {
    glColor3f(0.5f, 0.5f, 0.5f);
    glBindBuffer(GL_ARRAY_BUFFER, buffers_[3]);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers_[4]);
    glVertexPointer(3, GL_FLOAT, 0, nullptr);
    glDrawElements(GL_LINES, springIndices_, GL_UNSIGNED_INT, nullptr);
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}
