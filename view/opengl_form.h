#pragma once
// The 3D view: a child window of the main window with its own GL context,
// on which every frame is drawn, and the way by which the main window
// reaches the network model and the haptic device. Everything here runs on
// the UI thread. Qt-free: the window behind it is a ViewSurface.
//
// Files by concern: opengl_form.cpp (construction, pixel format, stored
// settings), view_context_render.cpp (viewport, fixed GL state, lights and
// programs), frame_render.cpp (one frame), camera_moves.cpp (zoom glide,
// pan, molecule moves), view_state.cpp (the file-level state below).
#include <cstdint>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "glyphs/force_arrow_state.h"
#include "haptics/device_parameters.h"
#include "haptics/frame_matrices.h"
#include "haptics/pointer_stylus.h"
#include "math/arcball.h"
#include "math/vector3d.h"
#include "view/gl_checks.h"
#include "view/gl_shader.h"
#include "view/notice_form.h"
#include "view/impostor_programs.h"
#include "view/network_buffers.h"
#include "view/shader_handler.h"
#include "view/view_surface.h"

class Atom;
struct AppliedForceRecord;
class ElasticNetworkModel;
class FloodFillThread;
class Haptics;
class QWidget;

class SimulationThread;
class VidPlayer;
namespace ui {
class Progress;
}

namespace OpenGLForm {

// Where the view sits in the main window and how big it was made; the
// height stays that of creation, whatever later resizes ask for.
struct CreateParams {
  int x = 10;
  int y = 30;
  int width = 0;
  int height = 0;
  // WS_CHILD, WS_VISIBLE, WS_DISABLED, WS_CLIPSIBLINGS, WS_CLIPCHILDREN:
  // input over the view goes to the main window.
  unsigned int style = 0x5E000000u;
};

class COpenGL {
 public:
  // The probe radius is in angstrom. A null parent gives a view without a
  // window or context: its GL calls then have no effect.
  COpenGL(QWidget* parent, int width, int height, float probeRadius);
  ~COpenGL();
  COpenGL(const COpenGL&) = delete;
  COpenGL& operator=(const COpenGL&) = delete;
  void Dispose();

  // context and window
  // 1 when the format is set and the context current, 0 after the failure's
  // message box.
  int MySetPixelFormat(ViewSurface* surface, bool stereo);
  void ReSizeGLScene(int width, int height);
  bool InitGL();
  void SwapOpenGLBuffers();
  bool getStereoSupport() const { return stereoSupport; }
  // The context current on this thread: every entry point that draws, or
  // makes or frees GL objects, takes it first, as Qt does not keep it
  // current for the window's life. A view without a context leaves the
  // current one as it is.
  bool makeContextCurrent();

  // lights and programs
  void setupBasicLights();
  void setupPhongShader();
  void setup_SH_AO_PER_VERT_Shader();
  void setup_SH_AO_PER_VERT_Shader_From_String() {}

  // one frame and its parts
  bool Idle();
  void updateZoom();
  void Render_XRKET_Backbone();
  void drawXRKBackbone();
  void draw3DXRKBackbone();
  void drawTestShape();
  void setupSlabMode();
  void releaseSlabMode();
  void setClipPlane();
  void drawClipPlane();

  // camera, molecule and what a frame shows
  void setLastFrameTime(int fps) { lastFrameRate = fps; }
  void scrollUpView();
  void scrollDownView();
  void scrollUpView(float d);
  void scrollDownView(float d);
  void scrollUp();
  void scrollDown();
  void scrollUp(float d);
  void scrollDown(float d);
  void mouseDownTranslate(int x, int y);
  void shiftCam(int x, int y);
  void mouseDownRotate(int x, int y);
  void updateMoleculePosition(int x, int y);
  void updateMoleculeTranslation(int x, int y);
  void mouseUpTranslate(int x, int y);
  void set3DMode(bool on) { render3DMode = on; }
  void setEyeSeperation(float separation) { eyeSeperation = separation; }
  void toggleEyeSeperation() { eyeSeperation = -eyeSeperation; }
  void toggleRotateMode() { rotateMe = !rotateMe; }
  void renderSprings(bool on) { amRenderingSprings = on; }
  void showSelectedAtoms(bool on) { showingSelected = on; }
  void toggleWorkspace(bool on) { showWorkspace = on; }
  void toggleWorkspace() { showWorkspace = !showWorkspace; }
  void toggleShadows(bool on) { shadows = on; }
  void toggleWireframe() { wireframe = !wireframe; }
  void toggleGrid() { showGrid = !showGrid; }
  void toggleDualViewport() { multiview = !multiview; }
  void hydroAction(bool on) { hydrogens = on; }
  void waterAction(bool on) { waters = on; }
  void setSlabMode(bool on) { slabMode = on; }
  void setSlabAmount(float amount) { slabAmount = amount; }
  void setDiffuseLight(float scale) { ScaleFactor = static_cast<int>(scale); }
  void keyboardDown(int key);
  void keyboardUp(int) {}
  void mouseDown(const std::string&, int, int) {}
  void mouseUp(const std::string&, int, int) {}
  void motion(int, int) {}
  void toggleBackboneColours() {}

  // A device is in use: the object exists and was opened.
  bool deviceInUse() const { return haptics != nullptr && usingHaptics; }

  bool rotateMe = false;
  bool render3DMode = false;
  std::unique_ptr<ViewSurface> m_hDC;  // the window and its context
  bool m_hglrc = false;                // the context was made current
  float rtri = 0.0f, rquad = 0.0f;
  float xCam = 0.0f, yCam = 0.0f;
  float myEQForce = 0.0f;
  bool showingSelected = true;
  bool hapticsTransformations = false;
  float slabAmount = 0.0f;
  float eyeSeperation = 5.0f;
  // Shown by the device's error check; handed in by the main window.
  std::unique_ptr<NoticeForm> hapticSlowError, forceError, velError, spherePenError;
  std::unique_ptr<ArcBall_t> ArcBall;
  double nearDist = 0.0, farDist = 0.0, aspect = 0.0;
  bool amRenderingSprings = false;
  float oldMolXtrans = 0.0f, oldMolYtrans = 0.0f;
  std::int32_t lastFrameRate = 80;
  bool hydrogens = false, waters = false;
  bool waitingForUser = false;
  float zoomT = 0.0f;
  bool needsToFire = false;
  Haptics* haptics = nullptr;  // owned by hapticsOwner_ below
  float zoomT_INC = 0.0f;
  float currentCamZ = 0.0f, newCamZ = 0.0f;
  ShaderHandler shader_handler;
  std::unique_ptr<GLSL::GLShader> lineShader;
  ShaderHandler phong_shader_handler;
  std::unique_ptr<GLSL::GLShader> phong_shader;
  // The node spheres of a GLSL frame, drawn with the buffers below.
  ImpostorPrograms impostorPrograms;
  NetworkBuffers networkBuffers;
  // False draws the network as without buffer objects: sphere display
  // lists and immediate-mode lines.
  bool drawFromBuffers = true;
  GLChecks glInfo;
  bool shaderYESNO = false;
  CreateParams cp;
  std::int32_t ScaleFactor = 22;
  std::int32_t amountOfAtoms = 0;
  bool shadows = true;
  bool showGrid = false, wireframe = false, multiview = false;
  bool loadingProtein = false;
  bool slabMode = false;
  bool usingHaptics = false;
  bool showWorkspace = true;
  float myComponentWidth = 0.0f, myComponentHeight = 0.0f;
  std::int32_t toggleCheck = 0;
  float initialZoom = 0.0f;
  std::uint32_t crosshairsTexture = 0;
  float initialHapticRadi = 0.0f;
  bool renderingBackbone = false;
  bool stereoSupport = false;
  ElasticNetworkModel* my_XRK_Model = nullptr;

  // ---- facade: how the main window reaches the model, the device and the
  // simulation thread (view/facade_*.cpp). UI thread only. The device calls
  // are made only while a device is in use; without one each operation does
  // the rest of its work and returns the no-device value.
  // A window control handed to the device object; nothing reads it.
  using UiHandle = void*;

  // device set-up and load placement (facade_device.cpp)
  bool setupNovint(std::vector<Atom*> atoms, UiHandle bar, UiHandle firstButton, UiHandle secondButton,
                   UiHandle tickBox);
  bool initiliseHaptics(std::vector<Atom*> atoms, UiHandle bar, UiHandle firstButton, UiHandle secondButton,
                        UiHandle tickBox, int& deviceKind);
  bool initilizeData(Vector3d maxCorner, Vector3d minCorner, Vector3d centre, std::vector<Atom*> atoms,
                     UiHandle bar, ElasticNetworkModel* model);
  void setupBinaryXRK();
  void resetALL();

  // device forwards (facade_device_forwards.cpp)
  int gethapticButton();
  Atom* getCurrentAtom();
  bool pollHapticFirstEntry();
  bool checkToggle();
  void setHapticsTranslate(bool b);
  void setHapticTranslateAmount(float amount);
  void setHapticSticking(bool b);
  void setHatpicState(bool b);
  void setReconfigureMolecule(int value);
  void addEqForce(float f);
  void setSaveForces(bool b);
  void resetSim();
  void undoLastSelection();
  void resetHapticWS();
  void switchElasticMode(bool b);
  bool getHaptics() const;
  bool getTranslates();
  float getHapticRate();
  void setTranslateVariable(bool b);
  void addElasticNetworkHaptics();
  void setSelectionHaptics(bool b);
  void setAddMode(bool b);
  void setDeleteMode(bool b);
  void setSimulateMode(bool b);
  void setupTabPointer(UiHandle page);
  float getForceMax() const;
  // The device's notices, one at a time; true when the user chose to
  // disable forces (facade_notices.cpp).
  bool checkErrorsinHaptics();

  // network set-up (facade_network.cpp)
  // False when a step refused, after telling the user. The same in four
  // steps the open command runs one at a time: Hessian, solve, calibration,
  // response matrix.
  bool setupElasticNetwork(ui::Progress& bar);
  bool buildHessian(ui::Progress& bar);
  bool solveModes(ui::Progress& bar);
  void calibrateOwnModes();
  void formResponseMatrix();
  void calculateForceScaler();
  bool recieveXRKFileNames(const std::vector<std::string>& names);
  // False, after a message box, when the processed files could not be
  // written: the load stops there.
  bool writeNewElasticNetworkData(ui::Progress& bar);
  void addEigenValueToXRK(double v, int i);
  void insertEigenVectors(std::vector<std::vector<double>> rows);
  void insertThreeN(int n);
  void setupArraysForElNemoInput();
  int calcMaxPossibleModes(ui::Progress& bar);
  int calcMaxPossibleModesStandardFile(ui::Progress& bar);
  void finalizeEigenValues(int n);
  void setDirectory(const std::string& folder);
  void setXRKRenderingDataUp();
  // ElNemo input: one mode file at a time, then the selected modes; false
  // when no file gave a mode, after telling the user: the load stops there.
  void pipeNewModeFileToXRK(const std::string& path);
  std::vector<int> getElNemoModes() const;
  bool setupSelectedELNemoModes();

  // exports (facade_exports.cpp); false when nothing was written, after
  // telling the user
  bool writeCAlphaFile(const std::string& path);
  bool printXRK_DATA_(std::ostream& out) const;
  bool createSpreadSheetDiagnostics();

  // model forwards (facade_model_forwards.cpp)
  int getAmountOfAtoms() const;
  int getTotalModes() const;
  int getMaxModes() const;
  double getS() const;
  float getRc() const;
  void setRc(float r);
  bool getXRKSetup() const;
  bool getXRK_loaded() const;
  int getXRK_loadMode() const;
  int getXRKSimulationMode() const;
  std::string getPDB_Code() const;
  double getRTotal() const;
  double getRMSingle(int i) const;
  double getRM(int n) const;
  std::vector<Atom*> getAtomContactList() const;
  // The node's forces as one locked copy: the servo and the simulation
  // thread write them while the panels read.
  ForceArrowState copyNodeForces(const Atom& node) const;
  bool newForceAdded();
  void setForceNeedsUpdate();
  void setRenderForces(bool b);
  void setRenderingSpheresXrk(bool b);
  void parseLabelXRK(void* label);
  void deselectAll();
  void calculateY();
  void setNewSphereSize(float r);
  bool checkEigenData() const { return true; }

  // the pointer-driven device (facade_pointer.cpp): where the device in use
  // is fed from the mouse, the window hands over the pointer in the view
  // window's coordinates (origin top left). Without it these do nothing.
  bool pointerDriven() const { return pointerStylus_ != nullptr; }
  void pointerHover(int x, int y);
  // True when a node was under the pointer: the pull has begun.
  bool pointerPress(int x, int y);
  void pointerDrag(int x, int y);
  void pointerRelease(int x, int y);
  bool pointerHeld() const;
  // Wheel steps with Shift: the held stylus in depth.
  void pointerDepth(int steps);
  // Where the node's centre showed in the last frame, in the view window's
  // coordinates; false without a device in use or such a node.
  bool nodeInViewWindow(int node, int& x, int& y);

  // mode-set handshake and the mode set (facade_modes.cpp); the changes are
  // made between setChangingSimMode(true) and setChangingSimMode(false)
  bool setChangingSimMode(bool b);
  void setElasticNetworkModeState(int state);
  void useAllModes(bool b);
  void selectSliderAmount(int n);
  void copyModesToXRK(const int* modes, int n);

  // residue colouring (facade_colouring.cpp)
  bool findResidue(const std::string& name) const;
  bool findChainID(const std::string& chain) const;
  bool findSeqNum(const std::string& number) const;
  void addResidue(const std::string& name, Vector3d colour);
  void addEntireChain(const std::string& chain, Vector3d colour);
  void addResChainID(const std::string& name, const std::string& chain, Vector3d colour);
  void addSeqChainID(const std::string& number, const std::string& chain, Vector3d colour);
  void addSeqNum(const std::string& number, Vector3d colour);
  void colourXRKChains();
  void colourXRKGroups();
  void setBBColour(Vector3d colour);
  void removeAllResidues();
  bool addNewResidue(const std::string& name, Vector3d colour);
  bool removeResidue(const std::string& name);
  // The residue colour list, one line each, replacing the box's text.
  void updateLists(std::string& textBox) const;

  // scheduler and simulation thread (facade_threads.cpp)
  void startSchedular();
  void stopSchedular();
  void fireSimulationThread();
  void stopThreads();
  // Stops the simulation thread and waits for it to end.
  void terminateSimThread();
  void fireFloodFillThread();

  // the session's haptic transform block (facade_session.cpp)
  static constexpr int kHapticTransformBlockBytes = 148;
  void writeHapticTransformationData(std::ostream& out);
  void insertHapticTransformationData(const float transform[16], const float lastRot[9],
                                      const float thisRot[9], const float translation[3]);
  // Puts one saved force back on its node; false when the record was
  // skipped. The probe cannot touch atoms until it has ended.
  bool applyForceToXRK(int i, const float force[3], float magnitude, float eqForce, const int state[22]);
  // Puts a session's saved forces back in order, with probe contact off
  // until the last has been placed; each restored force is undone by "Undo
  // Last Force Application" as a live pull is. The number restored.
  int restoreForces(const std::vector<AppliedForceRecord>& records);

  std::unique_ptr<SimulationThread> handleToSimThread;
  std::unique_ptr<FloodFillThread> handleToFFThread;
  // ---- end of the facade

 private:
  // The node already carries a grab the undo would take off.
  bool grabbedAlready(int node) const;
  // The GLSL programs draw a frame only where they linked; elsewhere the
  // fixed-function light of the no-GLSL frame stands in.
  bool phongInUse() const;
  bool linesInUse() const;
  bool buffersInUse() const;
  // The impostor program for the lights on now, or null where the frame
  // draws its spheres from the display lists.
  GLSL::GLShader* impostorProgram();
  void useFixedFrameLight();
  void usePhong();
  void drawSprings(ElasticNetworkModel& model, bool phong);
  void lookFromStereoEye(unsigned int buffer, float eyeX);
  void drawTouchedHighlight();
  // Near plane of every projection: 1 / tan(20 degrees).
  static double nearPlane();
  // Projection of the view with that near plane, far plane 18000 beyond.
  void perspective(double nearDistance);

  // The viewport of a view of ScreenWidth x ScreenHeight, top edge at the
  // window's top, in device pixels.
  void viewportForScreen();
  // The programs and the texture, in the view's context, before the
  // context goes: freed in another context they would take that one's
  // objects of the same names with them.
  void releaseGLObjects();

  std::unique_ptr<ElasticNetworkModel> ownModel_;  // the empty model of start-up
  // Made by a successful setupNovint; ends before the models it works on.
  std::unique_ptr<Haptics> hapticsOwner_;
  // The mouse's stylus, with a pointer-driven device and a placed molecule.
  std::unique_ptr<haptics::PointerStylus> pointerStylus_;
  void attachPointerStylus(ElasticNetworkModel* model);
  // Device pixels per window pixel.
  double pixelRatio() const;
  haptics::WindowPoint glWindowPoint(int x, int y) const;
  // The average device force the calibration divides by (newtons).
  float averageDeviceForce();
  void beginPlacement(Vector3d centre, ElasticNetworkModel* model);
  void endPlacement(Vector3d maxCorner, ElasticNetworkModel* model);
};

}  // namespace OpenGLForm

// File-level state of the view, shared with the frame and the facade; the
// saved camera matrices are in haptics/frame_matrices.h.
extern std::int32_t ScreenWidth, ScreenHeight;
extern Vector3d camLocal;
extern Vector3d translationVector;
extern Matrix4f_t Transform;
extern Matrix3f_t LastRot, ThisRot;
extern const Matrix4f_t initTransform;
extern const Matrix3f_t initLastRot, initThisRot;
extern Vector3d midMolPoint;
extern float sphereRad;
extern Vector3d initialTransform;
extern DeviceParameters deviceParams;
extern bool stillActive;
extern VidPlayer vPlayer;
extern std::uint32_t lastTickCount;
extern std::int64_t frequency1, start1, end1;
extern std::map<std::string, Vector3d> myResidueColourList;
extern Errors* newErrors;
extern double clipPlane[4];
extern float clipPlaneNormal[3];
