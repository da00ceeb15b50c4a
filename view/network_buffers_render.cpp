#include <GL/glew.h>

#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "view/gl_shader.h"
#include "view/network_buffers.h"

namespace OpenGLForm {
namespace {

constexpr float kSegmentGrey = 0.78f;
constexpr float kSpringGrey = 0.5f;
constexpr float kTranslucent = 0.5f;
constexpr GLsizei kSphereStride = FrameGeometry::kSphereFloats * sizeof(float);
constexpr GLsizei kTubeStride = FrameGeometry::kTubeFloats * sizeof(float);

const void* offset(std::size_t floats) { return reinterpret_cast<const void*>(floats * sizeof(float)); }

template <typename T>
void sendArray(GLenum target, unsigned int buffer, const std::vector<T>& data) {
  glBindBuffer(target, buffer);
  // A fresh store each frame: the driver need not wait for the last frame's
  // draw to finish reading the old one.
  glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(T)), data.data(), GL_STREAM_DRAW);
}

// The fixed-function light as the GLSL programs light: lights 0 to 3 as
// they are switched, no other, and the eye where it is rather than at
// infinity. Put back as found when it goes.
class FixedLightAsProgram {
 public:
  FixedLightAsProgram() {
    lit_ = glIsEnabled(GL_LIGHTING);
    glGetIntegerv(GL_LIGHT_MODEL_LOCAL_VIEWER, &localViewer_);
    for (int i = 0; i < kOthers; ++i) {
      others_[i] = glIsEnabled(GL_LIGHT4 + i);
      glDisable(GL_LIGHT4 + i);
    }
    glEnable(GL_LIGHTING);
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, GL_TRUE);
  }
  ~FixedLightAsProgram() {
    glLightModeli(GL_LIGHT_MODEL_LOCAL_VIEWER, localViewer_);
    for (int i = 0; i < kOthers; ++i)
      if (others_[i]) glEnable(GL_LIGHT4 + i);
    if (!lit_) glDisable(GL_LIGHTING);
  }
  FixedLightAsProgram(const FixedLightAsProgram&) = delete;
  FixedLightAsProgram& operator=(const FixedLightAsProgram&) = delete;

 private:
  static constexpr int kOthers = 4;
  GLboolean lit_;
  GLint localViewer_ = 0;
  GLboolean others_[kOthers];
};

}  // namespace

bool NetworkBuffers::available() { return glGenBuffers != nullptr && glBufferData != nullptr; }

void NetworkBuffers::makeBuffers() {
  if (sphereBuffer != 0) return;
  unsigned int names[5];
  glGenBuffers(5, names);
  sphereBuffer = names[0];
  tubeBuffer = names[1];
  tubeIndexBuffer = names[2];
  positionBuffer = names[3];
  springIndexBuffer = names[4];
}

void NetworkBuffers::release() {
  if (sphereBuffer == 0) return;
  const unsigned int names[5] = {sphereBuffer, tubeBuffer, tubeIndexBuffer, positionBuffer, springIndexBuffer};
  glDeleteBuffers(5, names);
  sphereBuffer = tubeBuffer = tubeIndexBuffer = positionBuffer = springIndexBuffer = 0;
  tubeIndexCount = springIndexCount = 0;
  springNodes = nullptr;
  springLinks = -1;
}

void NetworkBuffers::drawBackbone(ElasticNetworkModel& model, GLSL::GLShader& impostors) {
  makeBuffers();
  fillBackboneGeometry(model, geometry);
  GLint previous = 0;
  glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
  const GLboolean culling = glIsEnabled(GL_CULL_FACE);

  // Spheres: the centre as the vertex, corner and radius as texture
  // coordinates, the node colour as the colour.
  glDisable(GL_CULL_FACE);
  impostors.use();
  sendArray(GL_ARRAY_BUFFER, sphereBuffer, geometry.sphereCorners);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  glClientActiveTexture(GL_TEXTURE0);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glVertexPointer(3, GL_FLOAT, kSphereStride, offset(0));
  glTexCoordPointer(3, GL_FLOAT, kSphereStride, offset(3));
  glColorPointer(4, GL_FLOAT, kSphereStride, offset(6));
  glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(4 * geometry.sphereCount()));
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  if (culling) glEnable(GL_CULL_FACE);

  // Tubes, by the same lights per vertex: across a tube a few pixels wide
  // that looks as lit per pixel, while per-pixel light on every tube cost
  // a software renderer three times the rest of the frame.
  glUseProgram(0);
  const FixedLightAsProgram asProgram;
  glColor4f(kSegmentGrey, kSegmentGrey, kSegmentGrey, kTranslucent);
  sendArray(GL_ARRAY_BUFFER, tubeBuffer, geometry.tubeVertices);
  if (tubeIndexCount != geometry.tubeIndices.size()) {
    sendArray(GL_ELEMENT_ARRAY_BUFFER, tubeIndexBuffer, geometry.tubeIndices);
    tubeIndexCount = geometry.tubeIndices.size();
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, tubeIndexBuffer);
  glEnableClientState(GL_NORMAL_ARRAY);
  glVertexPointer(3, GL_FLOAT, kTubeStride, offset(0));
  glNormalPointer(GL_FLOAT, kTubeStride, offset(3));
  glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(tubeIndexCount), GL_UNSIGNED_INT, nullptr);
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
  glUseProgram(static_cast<GLuint>(previous));
}

void NetworkBuffers::updateSpringIndices(const ElasticNetworkModel& model) {
  long long links = 0;
  for (const Atom* node : model.nodes)
    if (node != nullptr) links += node->amountOfConnectedAtoms;
  if (springNodes == model.nodes.data() && springNodeCount == model.framePositions.size() && springLinks == links)
    return;
  const std::vector<unsigned int> pairs = springPairs(model);
  sendArray(GL_ELEMENT_ARRAY_BUFFER, springIndexBuffer, pairs);
  springIndexCount = pairs.size();
  springNodes = model.nodes.data();
  springNodeCount = model.framePositions.size();
  springLinks = links;
}

void NetworkBuffers::drawSprings(const ElasticNetworkModel& model) {
  makeBuffers();
  updateSpringIndices(model);
  fillNodePositions(model, geometry);
  glColor3f(kSpringGrey, kSpringGrey, kSpringGrey);
  sendArray(GL_ARRAY_BUFFER, positionBuffer, geometry.nodePositions);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, springIndexBuffer);
  glEnableClientState(GL_VERTEX_ARRAY);
  glVertexPointer(3, GL_FLOAT, 0, nullptr);
  glDrawElements(GL_LINES, static_cast<GLsizei>(springIndexCount), GL_UNSIGNED_INT, nullptr);
  glDisableClientState(GL_VERTEX_ARRAY);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
  glBindBuffer(GL_ARRAY_BUFFER, 0);
}

}  // namespace OpenGLForm
