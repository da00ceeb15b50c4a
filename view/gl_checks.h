#pragma once
// What the driver offers: whether GLSL programs are used and whether the
// pixel format has quad-buffer stereo. GL: every call needs the view's
// context current.
#include <string>

// The driver's strings and the extensions the shader decision looks at.
struct DriverInfo {
  std::string vendor;
  std::string renderer;
  std::string version;
  std::string glslVersion;  // empty when the driver reports none
  bool fragmentShader = false;
  bool vertexShader = false;
  bool geometryShader4 = false;
  bool shaderObjects = false;
  bool version20 = false;
};

class GLChecks {
 public:
  // GL. Initialises GLEW and decides whether GLSL is used.
  bool checkOpenGLExtensions();
  // GL. Whether the current pixel format is quad-buffer stereo.
  bool queryStereoBuffer();
  // GL. Prints the pending GL error, if any.
  void checkGLError();

  // The decision of checkOpenGLExtensions once GLEW is up, with its console
  // lines: no GLSL on Intel renderers or below OpenGL 2.0.
  static bool checkDriver(const DriverInfo& driver);

  bool quadBufferSupported = false;
};

// GL. Whether the driver's own extension list names the extension; GLEW's
// entry points say nothing here, as GLEW may fill in pointers for
// extensions the driver does not offer.
bool driverOffers(const std::string& extension);
