#pragma once
// The device-independent haptics interface through which the view drives a
// force-feedback device, and the state every device shares: the tool in world
// and molecule space, the contact and pull state, the molecule transform the
// device drives, the workspace walls and the undo stack of grabbed atoms.
// NovintHaptics (haptics/novint_haptics.h) is the one device behind it.
//
// Threads. The view calls in on the UI thread; the device's servo tick runs
// on the servo thread. tickMutex guards every field that both touch (the
// "guarded" groups below): the servo tick holds it from start to end, and
// each UI operation takes it for its own short work. Nothing may hold it
// while waiting for a servo tick, since the tick needs it to finish. Code
// running inside the tick already holds it and must not take it again; an
// operation called from both threads therefore locks in its public form and
// keeps its work in an unguarded protected one. The compiler checks this:
// the guarded fields are GUARDED_BY(tickMutex) and the tick's own functions
// REQUIRES(tickMutex).
// The selection stack has its own lock; the remaining fields are either set
// before the servo tick is registered and only read afterwards, or touched
// by the UI thread alone.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "haptics/device_parameters.h"
#include "haptics/selection_stack.h"
#include "math/arcball.h"
#include "math/vector3d.h"
#include "platform/system/thread_safety.h"

class Atom;
class ElasticNetworkModel;
struct GLUquadric;

// A window control the haptics object is handed and keeps; nothing reads it.
using UiHandle = void*;

class Haptics {
 public:
  virtual ~Haptics();
  Haptics(const Haptics&) = delete;
  Haptics& operator=(const Haptics&) = delete;

  // Operations in slot order; the base bodies are the defaults a device
  // without the feature keeps.
  virtual void loadDevices();
  virtual bool initHD();
  virtual void touchTool() REQUIRES(tickMutex);
  virtual void releaseConditions(Vector3d& constrainedPoint, Vector3d& toolPosition) REQUIRES(tickMutex);
  virtual void renderHAPTICS();
  virtual void setProgressBar(UiHandle bar);
  virtual void setReconfiguringMolecule(int value);
  virtual Atom* getCurrentAtom();
  virtual void setHatpicState(bool state);
  virtual int getStatus();
  virtual void renderWorkspace(bool show);
  virtual Vector3d getSCP();
  virtual void mouseDownTranslate(int x, int y);
  virtual void updateMoleculeTranslation(int x, int y);
  virtual void mouseUpTranslate(int x, int y);
  virtual void mouseDownRotate(int x, int y);
  virtual void updateMoleculePosition(int x, int y);
  virtual void growHapticWS(float step);
  virtual bool calcForce(float out[3], const float position[3], const float centre[3]) REQUIRES(tickMutex);
  virtual float* getTransform();
  virtual void scrollUp();
  virtual void scrollDown();
  virtual void hapticsTranslate() REQUIRES(tickMutex);
  virtual void setTranslates(bool on);
  virtual bool getTranslates();
  // x, y, z of the molecule translation; the address stays valid as long as
  // the object lives, the values are those of the latest call.
  virtual float* getTVEC();
  virtual void resetProteinData(std::vector<Atom*>& atomList);
  virtual void stopSched();
  virtual void startSched();
  virtual void disableDevice();
  virtual void setForce(Vector3d toolPosition, bool noRelease) REQUIRES(tickMutex);
  virtual float* getHapticsTransform();
  virtual float* getHapticsLastRot();
  virtual float* getHapticsThisRot();
  virtual void setHapticsTransform(const float* transform);
  virtual void setHapticsLastRot(const float* rotation);
  virtual void setHapticsThisRot(const float* rotation);
  virtual float getZoom();
  virtual bool getUsingDevice();
  virtual void setInitPositions(Vector3d position);
  virtual void setTranslationVector(float x, float y, float z);
  virtual void setNewScale(float newScale, float second);
  virtual bool checkToggle();
  virtual void toggleHapticsMarker(bool on);
  virtual void renderHaptics2D();
  virtual void setTransformAmount(float amount);
  virtual void reset(Vector3d position);
  virtual bool checkForErrors();
  virtual bool toggleTranslations();
  virtual Errors* getMyErrors();
  virtual DeviceParameters getDeviceParams();
  virtual bool getFirstEntry();
  virtual void resetWorkspace();
  virtual int getLastFrameTime();
  virtual float getLastFrameTimeNEW();  // seconds
  virtual void calcSubtractionAmount(float amount);
  virtual void setRenderingElasticNetwork(bool on);
  virtual void renderElasticNetwork() REQUIRES(tickMutex);
  virtual void addElasticNetworkInfo(ElasticNetworkModel* model);
  virtual void renderElasticNetworkGraphics();
  virtual void setSelectionMode(bool on);
  virtual void setAddMode(bool on);
  virtual void setDeleteMode(bool on);
  virtual void setSimulateMode(bool on);
  // Undo of the last grab: takes the node's kept force off the model.
  virtual bool popLastSelectionFromStack();
  // A kept force put back from a session counts as the node's grab, so the
  // undo takes it off as it would a live pull's.
  void keepRestoredSelection(int index);
  virtual void setUsingAllModes(bool on);
  virtual void addNewForceForEq(float scale);
  virtual void setSaveForces(bool on);
  virtual float getAveForce();
  virtual void setStickingToSurface(bool on);
  virtual void resetAllForces();
  virtual void setCameraZoom(float cameraDistance);
  virtual void setTabPointer(UiHandle page);
  virtual int getButtons();

 protected:
  Haptics(std::vector<Atom*>& atomList, float width, float height, UiHandle bar, UiHandle firstButton,
          UiHandle secondButton, UiHandle tickBox);

  virtual bool pointToPlane(Vector3d point, Vector3d normal, Vector3d position);
  // The model, for a UI operation that works on it outside tickMutex (only
  // the UI thread sets it, so it stays the same while that operation runs).
  ElasticNetworkModel* modelForUi() const EXCLUDES(tickMutex);
  virtual void updateMolecule() REQUIRES(tickMutex);

  mutable Mutex tickMutex;

  // UI handles and stored-only settings (UI thread only)
  UiHandle progressBar = nullptr;
  UiHandle tabPage = nullptr;
  UiHandle buttonA = nullptr;
  UiHandle buttonB = nullptr;
  UiHandle checkBox = nullptr;
  float zoomFactor = 0.0f;
  bool addMode = false;
  bool deleteMode = false;
  bool stickingToSurface = false;
  bool usingAllModes = true;
  bool selectionMode = false;
  bool hapticsMarker = false;
  bool hapticState = false;
  bool renderingElasticNetwork = false;
  std::vector<Atom*> atoms;
  float lastMouseX = 0.0f;  // last mouse point / 50
  float lastMouseY = 0.0f;
  float wsGrowT = 0.0f;  // workspace growth parameter

  // set before the servo tick is registered, read-only afterwards
  float deviceScale = 0.0f;  // scene units of stretch per newton of pull
  float leashRadius2 = 15.0f;
  float leashRadius = 0.0f;
  DeviceParameters myDeviceParams;
  bool devicePresent = false;
  int viewHeight = 0;  // pixels
  std::int64_t tickFrequency = 0;
  Matrix4f_t initTransform = Matrix4f_t::identity();
  Matrix3f_t initLastRot = Matrix3f_t::identity();
  Matrix3f_t initThisRot = Matrix3f_t::identity();
  Errors myErrors;  // never set; the view reads and clears them

  // guarded: the model and the settings the tick follows
  float forceScale GUARDED_BY(tickMutex) = 1.0f;  // factor on the pull force
  ElasticNetworkModel* enm GUARDED_BY(tickMutex) = nullptr;
  int status GUARDED_BY(tickMutex) = 0;  // 1 contact allowed, 0 suppressed
  bool simulateMode GUARDED_BY(tickMutex) = true;  // the pull button pulls instead of rotating
  bool saveForces GUARDED_BY(tickMutex) = false;  // released atoms keep their force
  bool translates GUARDED_BY(tickMutex) = false;  // edge panning and the rotate button are on
  float transformAmount GUARDED_BY(tickMutex) = 0.001f;  // edge-panning rate

  // guarded: the tool (scene units; world = device application space,
  // local = the frame of the atoms' positions)
  Vector3d posLocal GUARDED_BY(tickMutex);
  Vector3d posWorld GUARDED_BY(tickMutex);
  Vector3d scp GUARDED_BY(tickMutex);  // surface contact point (world); posWorld when not in contact
  Vector3d cursorLocal GUARDED_BY(tickMutex);
  Vector3d cursorWorld GUARDED_BY(tickMutex);
  double screenPos[3] GUARDED_BY(tickMutex) = {};  // window position of posWorld, origin bottom-left

  // guarded: contact, pull and release
  bool toolInContact GUARDED_BY(tickMutex) = false;
  int contactState GUARDED_BY(tickMutex) = -1;  // 1 in contact, -1 not
  bool waitRelease GUARDED_BY(tickMutex) = false;
  bool pulling GUARDED_BY(tickMutex) = false;
  bool releasing GUARDED_BY(tickMutex) = false;
  float releaseForce GUARDED_BY(tickMutex) = 0.0f;  // newtons
  Atom* currentAtom GUARDED_BY(tickMutex) = nullptr;  // touched, pulled or releasing
  Vector3d constrainedPoint GUARDED_BY(tickMutex);
  Vector3d proxy GUARDED_BY(tickMutex);
  float friction GUARDED_BY(tickMutex) = 1.0f;
  float leashAnchor[3] GUARDED_BY(tickMutex) = {};
  bool leashAnchorSet GUARDED_BY(tickMutex) = false;
  // working values of setForce and releaseConditions
  Vector3d proxyMoved GUARDED_BY(tickMutex);
  Vector3d tangentMotion GUARDED_BY(tickMutex);
  Vector3d proxyNormal GUARDED_BY(tickMutex);
  Vector3d normalMotion GUARDED_BY(tickMutex);
  Vector3d toolOffset GUARDED_BY(tickMutex);
  Vector3d sphereCentre GUARDED_BY(tickMutex);
  Vector3d surfaceNormal GUARDED_BY(tickMutex);

  // guarded: molecule transform and rotation
  std::unique_ptr<ArcBall_t> arcBall PT_GUARDED_BY(tickMutex);
  Tuple2f_t clickPoint GUARDED_BY(tickMutex) {};
  Tuple2f_t dragPoint GUARDED_BY(tickMutex) {};
  bool deviceRotating GUARDED_BY(tickMutex) = false;
  Vector3d translation GUARDED_BY(tickMutex);
  Vector3d targetTranslation GUARDED_BY(tickMutex);
  float moleculeMatrix[16] GUARDED_BY(tickMutex) = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  float translationTZ GUARDED_BY(tickMutex) = 0.0f;
  float translationTX GUARDED_BY(tickMutex) = 0.0f;
  float translationTY GUARDED_BY(tickMutex) = 0.0f;
  float scaleT GUARDED_BY(tickMutex) = 0.0f;
  float translationStep GUARDED_BY(tickMutex) = 0.0001f;
  float targetScale GUARDED_BY(tickMutex) = 1.1f;
  float scale GUARDED_BY(tickMutex) = 1.1f;
  float matrixInput[3] GUARDED_BY(tickMutex) = {};
  float matrixOutput[3] GUARDED_BY(tickMutex) = {};
  Matrix4f_t hapticsTransform GUARDED_BY(tickMutex) = Matrix4f_t::identity();
  Matrix3f_t hapticsLastRot GUARDED_BY(tickMutex) = Matrix3f_t::identity();
  Matrix3f_t hapticsThisRot GUARDED_BY(tickMutex) = Matrix3f_t::identity();

  // guarded: workspace walls, in the order z-min, z-max, x-min, x-max,
  // y-max, y-min
  bool wallFlags[6] GUARDED_BY(tickMutex) = {};
  bool firstEntry GUARDED_BY(tickMutex) = false;
  bool wsGrowing GUARDED_BY(tickMutex) = true;

  // guarded: timing of the servo tick
  std::int64_t tickStart GUARDED_BY(tickMutex) = 0;
  float servoTime GUARDED_BY(tickMutex) = 0.0f;  // seconds

  // GL objects of the workspace drawing (UI thread, with the GL context)
  GLUquadric* workspaceQuadric = nullptr;
  unsigned int edgeList = 0;
  unsigned int cornerList = 0;

  SelectionStack selectionStack;

  // UI-thread copies handed out by the pointer getters, refreshed under
  // tickMutex on every call, so the view never reads a matrix the servo is
  // halfway through writing. The servo never touches them.
  struct UiCopies {
    float moleculeMatrix[16];
    Matrix4f_t hapticsTransform;
    Matrix3f_t hapticsLastRot;
    Matrix3f_t hapticsThisRot;
    float translation[3];
  } uiCopies{};
};
