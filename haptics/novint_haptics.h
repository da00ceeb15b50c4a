#pragma once
// The Novint Falcon behind the haptics interface, reached through the HDAL
// layer (platform/hdal/hdl.h). initHD opens and starts the device; from then
// on the layer's servo thread runs ContactCB once per tick: tool position and
// buttons in, touchTool (which maps the tool into application space and runs
// the tick's interaction, renderElasticNetwork), force out. ContactCB holds
// tickMutex for the whole tick (see haptics/haptics.h).
#include <atomic>
#include <vector>

#include "haptics/haptics.h"
#include "platform/hdal/hdl.h"

class NovintHaptics : public Haptics {
 public:
  // The device is not opened here; initHD does that.
  NovintHaptics(std::vector<Atom*>& atomList, float width, float height, UiHandle bar,
                UiHandle firstButton, UiHandle secondButton, UiHandle tickBox);
  ~NovintHaptics() override;

  // device life cycle (UI thread)
  void loadDevices() override;
  // Needs the view's GL context current. False, with nothing registered,
  // when there is no device.
  bool initHD() override;
  void startSched() override;
  void stopSched() override;
  void disableDevice() override;
  bool isDeviceCalibrated();
  void testHDLError(const char* message);
  void synch();
  // Waits for one servo tick: never call it while holding tickMutex.
  void synchFromServo();

  // servo tick
  void touchTool() override REQUIRES(tickMutex);
  // The tick's interaction: contact, pull and release, edge panning and the
  // molecule transform. The next four run inside it only.
  void renderElasticNetwork() override REQUIRES(tickMutex);
  void setForce(Vector3d toolPosition, bool noRelease) override REQUIRES(tickMutex);
  bool calcForce(float out[3], const float position[3], const float centre[3]) override REQUIRES(tickMutex);
  void releaseConditions(Vector3d& constrainedPoint, Vector3d& toolPosition) override REQUIRES(tickMutex);
  void hapticsTranslate() override REQUIRES(tickMutex);

  // forces, workspace, rotation and zoom (UI thread)
  // Waits for a running simulation step, never for a servo tick.
  void resetAllForces() override;
  void resetWorkspace() override;
  bool getFirstEntry() override;
  void growHapticWS(float step) override;
  void setCameraZoom(float cameraDistance) override;
  void mouseDownRotate(int x, int y) override;
  void updateMoleculeTranslation(int x, int y) override;

  // stored values, and copies of the guarded ones for the view
  float* getTransform() override;
  float* getHapticsTransform() override;
  float* getHapticsLastRot() override;
  float* getHapticsThisRot() override;
  void setHapticsTransform(const float* transform) override;
  void setHapticsLastRot(const float* rotation) override;
  void setHapticsThisRot(const float* rotation) override;
  float getZoom() override;
  void mouseDownTranslate(int x, int y) override;
  void mouseUpTranslate(int x, int y) override;
  void updateMoleculePosition(int x, int y) override;
  void scrollUp() override;
  void scrollDown() override;
  void resetProteinData(std::vector<Atom*>& atomList) override;
  void setNewScale(float newScale, float second) override;
  void reset(Vector3d position) override;
  void setTabPointer(UiHandle page) override;
  int getButtons() override;

  // drawing (UI thread, the view's GL context current): the cursor, which
  // also waits for one servo tick, and the workspace box
  void renderElasticNetworkGraphics() override;
  void renderWorkspace(bool show) override;
  void renderHAPTICS() override;

  // Code of a raw button value: 2 the rotate button (raw 1), 1 the pull
  // button (raw 4), 0 none or both at once.
  static int buttonCode(int rawButtons);

 protected:
  bool pointToPlane(Vector3d point, Vector3d normal, Vector3d position) override;
  void updateMolecule() override REQUIRES(tickMutex);

  // Pieces of the tick's interaction; interact is false when the tick ends
  // without timing itself.
  bool interact(int buttonCode) REQUIRES(tickMutex);
  void rotateWithStylus(int buttonCode) REQUIRES(tickMutex);
  void suppressContact() REQUIRES(tickMutex);
  void searchContact() REQUIRES(tickMutex);
  void dropLostContact() REQUIRES(tickMutex);
  void startPull() REQUIRES(tickMutex);
  void pullAtom() REQUIRES(tickMutex);
  void releaseRamp() REQUIRES(tickMutex);
  void endRelease(Atom& atom) REQUIRES(tickMutex);
  void panAxis(float toolCoordinate, int axis, int minWall, int maxWall, float& target) REQUIRES(tickMutex);
  // The unguarded work of mouseDownRotate, for the servo tick.
  void startRotation(int x, int y) REQUIRES(tickMutex);
  // One node's share of resetAllForces; true when its force is cleared.
  bool decayNodeForce(ElasticNetworkModel& model, Atom& node);

  // The unguarded work of updateMoleculePosition, for the servo tick.
  void setDragPoint(int x, int y) REQUIRES(tickMutex);
  // out = M (point, 1) for a column-major 4 x 4 matrix, in double.
  static void vecMultMatrix(const double point[3], const double matrix[16], double out[3]);
  // GL objects of the workspace drawing; build needs the view's GL context.
  void buildWorkspaceLists();
  void releaseWorkspaceLists();

  friend int ContactCB(void* userData);
  friend int GetStateCB(void* userData);

  // set before the servo tick is registered, read-only afterwards
  double deviceToApp[16] = {};  // column-major, device to application space
  HDLDeviceHandle deviceHandle = HDL_INVALID_HANDLE;
  HDLOpHandle servoOp = HDL_INVALID_HANDLE;
  // set by the UI thread: while the loop is being stopped every tick sends
  // zero force
  std::atomic<bool> forcesHeld{false};
  // UI thread only
  bool initialised = false;
  UiHandle novintTabPage = nullptr;

  // guarded: the device, this tick
  double devicePos[3] GUARDED_BY(tickMutex) = {};  // device space
  int buttons GUARDED_BY(tickMutex) = 0;  // raw button bits
  double deviceForce[3] GUARDED_BY(tickMutex) = {};  // newtons, sent at the end of the tick
  double appPos[3] GUARDED_BY(tickMutex) = {};  // application space
  double smoothedForce[3] GUARDED_BY(tickMutex) = {};
  double prevSmoothedForce[3] GUARDED_BY(tickMutex) = {};
  // guarded: workspace boxes (min x, y, z, max x, y, z; world) and zoom
  double box[6] GUARDED_BY(tickMutex) = {};
  double fullBox[6] GUARDED_BY(tickMutex) = {};
  float cameraZoom GUARDED_BY(tickMutex) = 0.0f;  // display zoom, 1.0 to 1.5 once the view sets it
};

// The servo callbacks; the user pointer is the NovintHaptics object.
// ContactCB runs every tick for as long as the device is in use.
int ContactCB(void* userData);
// Runs once and does nothing: registered blocking, it waits for a tick.
int GetStateCB(void* userData);
// Runs once and sends zero force: registered blocking, from a tick.
int ZeroForceCB(void* userData);
