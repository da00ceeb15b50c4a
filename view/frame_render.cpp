#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <chrono>

#include "glyphs/atom_glyphs.h"
#include "haptics/haptics.h"
#include "math/matrix_routines_float.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "view/opengl_form.h"
#include "view/vid_player.h"

namespace OpenGLForm {
namespace {

// Milliseconds of the steady clock, wrapping as a 32-bit tick count does.
std::uint32_t tickCount() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  // The cast keeps the low 32 bits, so the count starts again at 0 after about 49.7 days;
  // drawTestShape's unsigned subtraction copes with that.
  return static_cast<std::uint32_t>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

// The position is transformed by the modelview current at the call, so where a caller stands in
// its matrix set-up decides whether the light follows the eye or the scene.
void setLight(GLenum light, const GLfloat ambient[4], const GLfloat diffuse[4], const GLfloat specular[4],
              const GLfloat position[4]) {
  glLightfv(light, GL_AMBIENT, ambient);
  glLightfv(light, GL_DIFFUSE, diffuse);
  glLightfv(light, GL_SPECULAR, specular);
  glLightfv(light, GL_POSITION, position);
}

// The four lights the Phong program reads.
void setProgramLightColours() {
  // Colours only. Render_XRKET_Backbone places GL_LIGHT1 and GL_LIGHT3 when a device is in use.
  static constexpr struct {
    GLenum light;
    GLfloat ambient[4], diffuse[4], specular[4];
  } kLights[] = {
      {GL_LIGHT2, {0, 0, 0, 1}, {0, 0, 1, 1}, {0, 0, 1, 1}},
      {GL_LIGHT0, {0, 0, 0, 1}, {1, 1, 1, 1}, {0.8f, 0.8f, 0.8f, 1}},
      {GL_LIGHT1, {0.1f, 0.1f, 0.1f, 1}, {0.7f, 0.7f, 0.7f, 1}, {0, 0, 0, 1}},
      {GL_LIGHT3, {0.1f, 0.1f, 0.1f, 1}, {1, 1, 1, 1}, {0, 0, 0, 1}},
  };
  for (const auto& l : kLights) {
    glLightfv(l.light, GL_AMBIENT, l.ambient);
    glLightfv(l.light, GL_DIFFUSE, l.diffuse);
    glLightfv(l.light, GL_SPECULAR, l.specular);
  }
}

}  // namespace

// The lights the Phong program lights with. Without a device: the white
// light from the eye, which gives each sphere its shading and highlight.
// With one: the white and the blue light at the cursor, which light the
// atoms near the probe, and the grey fill from the eye for the rest. The
// point light at the eye would wash the molecule out.
void COpenGL::usePhong() {
  static constexpr GLenum kLights[] = {GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3};
  const bool device = deviceInUse();
  const bool on[] = {true, device, device, false};
  for (int i = 0; i < 4; ++i) {
    if (on[i])
      glEnable(kLights[i]);
    else
      glDisable(kLights[i]);
  }
  phong_shader->use();
  phong_shader->passEnabledLights();
}

bool COpenGL::phongInUse() const { return shaderYESNO && phong_shader != nullptr && phong_shader->linked; }
bool COpenGL::linesInUse() const { return shaderYESNO && lineShader != nullptr && lineShader->linked; }
bool COpenGL::buffersInUse() const { return drawFromBuffers && m_hDC != nullptr && NetworkBuffers::available(); }
// The impostors light like the Phong program, so they stand in for the
// sphere lists only where it draws the rest of the molecule.
GLSL::GLShader* COpenGL::impostorProgram() {
  if (!phongInUse() || !buffersInUse()) return nullptr;
  GLSL::GLShader* program = impostorPrograms.forEnabledLights();
  return program != nullptr && program->linked ? program : nullptr;
}

// The light of the no-GLSL frame, set while the modelview is the identity so
// that it stays fixed to the eye. It also lights the frame where the Phong
// program did not link: its use would switch lighting on with no light.
void COpenGL::useFixedFrameLight() {
  static constexpr GLfloat kAmbient[4] = {0.5f, 0.5f, 0.5f, 1.0f};
  static constexpr GLfloat kDiffuse[4] = {0.7f, 0.7f, 0.7f, 1.0f};
  static constexpr GLfloat kSpecular[4] = {0.2f, 0.2f, 0.2f, 1.0f};
  // The last component is 0, which makes this a light from a direction, here straight above the
  // eye, with no distance to the molecule.
  static constexpr GLfloat kPosition[4] = {0.0f, 60.0f, 0.0f, 0.0f};
  glEnable(GL_LIGHTING);
  glEnable(GL_LIGHT0);
  glEnable(GL_LIGHT7);
  setLight(GL_LIGHT7, kAmbient, kDiffuse, kSpecular, kPosition);
}

void COpenGL::Render_XRKET_Backbone() {
  if (!makeContextCurrent()) return;
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();

  ElasticNetworkModel* model = my_XRK_Model;
  if (model == nullptr || !model->simulationEnabled) {
    static constexpr GLfloat kAmbient[4] = {0, 0, 0, 1};
    static constexpr GLfloat kDiffuse[4] = {6, 6, 6, 1};
    static constexpr GLfloat kSpecular[4] = {4, 4, 4, 1};
    static constexpr GLfloat kPosition[4] = {0, 20, 60, 0};
    glDrawBuffer(GL_BACK);
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glLoadIdentity();
    gluLookAt(1.0, 0.0, 47.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
    setLight(GL_LIGHT1, kAmbient, kDiffuse, kSpecular, kPosition);
    drawTestShape();
    glDisable(GL_LIGHTING);
    glDisable(GL_LIGHT1);
    glDrawBuffer(GL_BACK);
    return;
  }

  if (phongInUse())
    usePhong();
  else
    useFixedFrameLight();

  const float yOffset = deviceParams.cameraYOffset;
  if (deviceInUse()) {
    const GLfloat eye[4] = {xCam, yCam + yOffset, currentCamZ, 0.0f};
    gluLookAt(eye[0], eye[1], eye[2], xCam, yCam + yOffset, 1.0, 0.0, 1.0, 0.0);
    glLightfv(GL_LIGHT1, GL_POSITION, eye);
    const GLfloat pointAtEye[4] = {eye[0], eye[1], eye[2], 1.0f};
    glLightfv(GL_LIGHT3, GL_POSITION, pointAtEye);
  } else {
    gluLookAt(0.0, 0.0, currentCamZ + 40.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0);
  }

  glPushMatrix();
  glGetDoublev(GL_MODELVIEW_MATRIX, modelView);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  glPopMatrix();

  model->updateBackboneAngles();
  if (render3DMode)
    draw3DXRKBackbone();
  else
    drawXRKBackbone();

  if (deviceInUse() && !rotateMe) {
    haptics->renderWorkspace(showWorkspace);
    haptics->renderHaptics2D();
    nearDist = nearPlane();
    farDist = nearDist + 18000.0;
    aspect = static_cast<double>(ScreenWidth) / std::max(ScreenHeight, 1);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(40.0, aspect, nearDist, farDist);
    glMatrixMode(GL_MODELVIEW);
  }
}

void COpenGL::drawXRKBackbone() {
  ElasticNetworkModel* model = my_XRK_Model;
  if (model == nullptr) return;
  const bool phong = phongInUse();
  if (shaderYESNO) setProgramLightColours();
  if (deviceInUse() && !rotateMe) haptics->renderElasticNetworkGraphics();

  glPushMatrix();
  if (deviceInUse()) {
    const float* m = haptics->getTransform();
    const float eye[3] = {xCam, yCam + deviceParams.cameraYOffset, currentCamZ};
    float local[3];
    MatrixRoutines<float>::ToLocal(eye, m, local);
    camLocal = Vector3d(local);
    glMultMatrixf(m);
  } else {
    Matrix4f_t translation = Matrix4f_t::identity();
    translation.M[12] = translationVector.x;
    translation.M[13] = translationVector.y;
    translation.M[14] = translationVector.z;
    float m[16];
    MatrixRoutines<float>::matrixMultiply4x4RigidBody(translation.M, Transform.M, m);
    // The sphere detail goes by the distance to the eye: left at the origin,
    // every node near the molecule's centre got the finest sphere however far
    // away the camera stood.
    const float eye[3] = {0.0f, 0.0f, currentCamZ + 40.0f};
    float local[3];
    MatrixRoutines<float>::ToLocal(eye, m, local);
    camLocal = Vector3d(local);
    glMultMatrixf(m);
  }

  GLSL::GLShader* impostors = model->networkLoaded ? impostorProgram() : nullptr;
  if (impostors != nullptr) {
    networkBuffers.drawBackbone(*model, *impostors);
    model->renderForceArrows();
  } else {
    model->renderBackbone(camLocal);
  }

  if (amRenderingSprings) drawSprings(*model, phong);

  // The rest is drawn with the fixed-function pipeline.
  if (phong) phong_shader->stop();
  glEnable(GL_BLEND);
  drawTouchedHighlight();
  if (showingSelected) model->renderSelectedAtoms();
  glDisable(GL_BLEND);
  if (phong) usePhong();
  glPopMatrix();
}

// Without GLSL the springs are drawn unlit. With it, a line program that did
// not link lights them with the fixed-function light, fixed to the eye, as
// the molecule is lit where the Phong program did not link; what follows
// the springs finds lighting as it was.
void COpenGL::drawSprings(ElasticNetworkModel& model, bool phong) {
  if (phong) phong_shader->stop();
  const bool lines = linesInUse();
  const bool wasLit = glIsEnabled(GL_LIGHTING) == GL_TRUE;
  if (lines) {
    lineShader->use();
  } else if (shaderYESNO) {
    glPushMatrix();
    glLoadIdentity();
    useFixedFrameLight();
    glPopMatrix();
  } else {
    glDisable(GL_LIGHTING);
  }
  if (buffersInUse())
    networkBuffers.drawSprings(model);
  else
    model.renderSprings();
  if (lines) lineShader->stop();
  if (phong) {
    if (!wasLit) glDisable(GL_LIGHTING);
    usePhong();
  } else {
    glEnable(GL_LIGHTING);
  }
}

// The atom under the probe that is not yet pulled, at the frame's position.
void COpenGL::drawTouchedHighlight() {
  ElasticNetworkModel* model = my_XRK_Model;
  if (!deviceInUse() || !model->simulationEnabled || !showingSelected) return;
  Atom* atom = haptics->getCurrentAtom();
  // The index is checked against framePositions, the array it is used on below, so an atom outside
  // this frame draws nothing.
  if (atom == nullptr || atom->index < 0 || atom->index >= static_cast<int>(model->framePositions.size())) return;
  bool selected = false;
  {
    // The lock covers only the copy of the flag and ends with the block, so it is not held while
    // drawing.
    auto hold = model->lockForces();
    selected = atom->selected;
  }
  if (selected || !atom->inContact) return;
  const Vector3d& p = model->framePositions[atom->index];
  // A zoom of 0.5 gives a scale of 4.5; even at zoom 0 the highlight keeps 1.5.
  const float scale = haptics->getZoom() * 6.0f + 1.5f;
  glPushMatrix();
  glColor4f(0.0f, 1.0f, 0.0f, 0.5f);
  glTranslatef(p.x, p.y, p.z);
  glScalef(scale, scale, scale);
  glCallList(AtomGlyphs::HR_sphereDisplayList);
  glPopMatrix();
}

// Both eyes aim at the same point on the z axis, so their lines of sight meet there. eyeX is the
// offset from the middle: calls with -0.5 and 0.5 stand 1.0 apart.
void COpenGL::lookFromStereoEye(unsigned int buffer, float eyeX) {
  const double yOffset = deviceParams.cameraYOffset;
  glDrawBuffer(buffer);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  gluLookAt(eyeX, yOffset, currentCamZ, 0.0, yOffset, 1.0, 0.0, 1.0, 0.0);
  // Clears depth as well as colour, or the left eye's depths could hide parts of the right eye's
  // picture.
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Without stereo buffers the right eye's buffer is refused and both eyes go
// to the one back buffer: the right eye's view is what shows.
void COpenGL::draw3DXRKBackbone() {
  lookFromStereoEye(GL_BACK_LEFT, -eyeSeperation);
  drawXRKBackbone();
  if (phongInUse()) {
    usePhong();
  } else {
    static constexpr GLfloat kAmbient[4] = {0.1f, 0.1f, 0.1f, 1.0f};
    static constexpr GLfloat kDiffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr GLfloat kSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr GLfloat kPosition[4] = {0.0f, 60.0f, 0.0f, 0.0f};
    glEnable(GL_LIGHTING);
    glEnable(GL_LIGHT0);
    setLight(GL_LIGHT0, kAmbient, kDiffuse, kSpecular, kPosition);
  }
  lookFromStereoEye(GL_BACK_RIGHT, eyeSeperation);
  drawXRKBackbone();
  glDrawBuffer(GL_BACK);
}

void COpenGL::drawTestShape() {
  static constexpr GLfloat kMaterial[4] = {0.8f, 0.8f, 0.8f, 1.0f};
  static constexpr GLfloat kSpecular[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT_AND_DIFFUSE, kMaterial);
  glMaterialfv(GL_FRONT_AND_BACK, GL_SPECULAR, kSpecular);
  glMaterialf(GL_FRONT, GL_SHININESS, 128.0f);

  const std::uint32_t now = tickCount();
  // Unsigned subtraction gives the elapsed milliseconds even across the wrap: from 4294967290 to 5
  // is 11.
  vPlayer.Update(now - lastTickCount);
  lastTickCount = now;

  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel from the lower left corner, and the translation below moves the origin
  // to the middle. The halves are whole numbers, so a width of 801 gives 400.
  gluOrtho2D(0.0, ScreenWidth, 0.0, ScreenHeight);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(static_cast<GLfloat>(ScreenWidth / 2), static_cast<GLfloat>(ScreenHeight / 2), 0.0f);
  vPlayer.Draw();

  // The pixel projection must not outlast the shape: viewport and perspective are put back for
  // whatever is drawn next.
  viewportForScreen();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  perspective(nearPlane());
  glMatrixMode(GL_MODELVIEW);
}

void COpenGL::setupSlabMode() {
  if (!makeContextCurrent()) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Moves the near plane into the scene, so anything closer is cut away: a near distance of 10
  // with a slab of 25 cuts at 35. releaseSlabMode takes the cut out again.
  perspective(slabAmount + nearPlane());
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const double yOffset = deviceParams.cameraYOffset;
  if (deviceInUse())
    gluLookAt(0.0, yOffset, currentCamZ, 0.0, yOffset, 1.0, 0.0, 1.0, 0.0);
  else
    gluLookAt(0.0, 0.0, currentCamZ + 40.0, 0.0, 0.0, 1.0, 0.0, 1.0, 0.0);
}

void COpenGL::releaseSlabMode() {
  if (!makeContextCurrent()) return;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  perspective(nearPlane());
  glMatrixMode(GL_MODELVIEW);
  // Leaves no camera in the modelview, so it has to be set before the next drawing, as
  // Render_XRKET_Backbone does.
  glLoadIdentity();
}

void COpenGL::setClipPlane() {
  if (!makeContextCurrent()) return;
  glPushMatrix();
  glTranslatef(0.0f, 0.0f, -0.5f);
  // OpenGL transforms the plane by the modelview at this call, so the shift before it moves the
  // plane too. This only stores the plane; it cuts nothing until GL_CLIP_PLANE0 is enabled.
  glClipPlane(GL_CLIP_PLANE0, clipPlane);
  glPopMatrix();
}

void COpenGL::drawClipPlane() {
  if (!makeContextCurrent()) return;
  const GLfloat w = static_cast<GLfloat>(ScreenWidth);
  const GLfloat h = static_cast<GLfloat>(ScreenHeight);
  glPushMatrix();
  // The same shift as in setClipPlane. The corners at z = 0.5 cancel it, so the quad lies at z = 0
  // of the caller's matrix.
  glTranslatef(0.0f, 0.0f, -0.5f);
  glNormal3fv(clipPlaneNormal);
  glBegin(GL_QUADS);
  // The corners run counterclockwise seen from positive z, OpenGL's default front side. They reach
  // from -w to w, so an 800 by 600 screen gives a quad of 1600 by 1200 units.
  glVertex3f(w, h, 0.5f);
  glVertex3f(-w, h, 0.5f);
  glVertex3f(-w, -h, 0.5f);
  glVertex3f(w, -h, 0.5f);
  glEnd();
  glPopMatrix();
}

}  // namespace OpenGLForm
