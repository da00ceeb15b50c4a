#pragma once
// The model frame drawn from vertex buffers: the node spheres as impostors
// shaded per pixel by their own program, the backbone tubes as one mesh and
// the springs as one indexed set of lines. The buffers are filled each frame
// from the frame's copy of the deformed positions, so nothing here is
// touched by the servo or simulation threads. GL: every call needs the
// view's context current.
#include "network/render/frame_geometry.h"

class ElasticNetworkModel;
namespace GLSL {
class GLShader;
}

namespace OpenGLForm {

class NetworkBuffers {
 public:
  // Whether the driver has buffer objects (OpenGL 1.5); without them the
  // frame keeps its display lists and immediate-mode lines.
  static bool available();

  // Spheres with the impostor program, then the tubes with the lights of
  // the program in use when called, per vertex.
  void drawBackbone(ElasticNetworkModel& model, GLSL::GLShader& impostors);
  void drawSprings(const ElasticNetworkModel& model);
  // Frees the buffers; later draws make them again.
  void release();

 private:
  void makeBuffers();
  void updateSpringIndices(const ElasticNetworkModel& model);

  FrameGeometry geometry;
  unsigned int sphereBuffer = 0;
  unsigned int tubeBuffer = 0;
  unsigned int tubeIndexBuffer = 0;
  unsigned int positionBuffer = 0;
  unsigned int springIndexBuffer = 0;
  std::size_t tubeIndexCount = 0;
  std::size_t springIndexCount = 0;
  // The network the spring indices were made for.
  const void* springNodes = nullptr;
  std::size_t springNodeCount = 0;
  long long springLinks = -1;
};

}  // namespace OpenGLForm
