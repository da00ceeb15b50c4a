// Opening the device and placing a loaded molecule, with and without a
// device.
#include <gtest/gtest.h>

#include "facade_fixture.h"
#include "haptics/haptics.h"
#include "tests/support/console_capture.h"

namespace facadetest {
namespace {

// EachDevice::SetUp ignores what openDevice returns, so a failed open does not stop the fixture
// and its effects are checked here. Without a device exactly one warning is recorded and the
// queries answer with neutral values: 0, null or false. The last two calls carry no expectation;
// the test only needs them to return.
TEST_P(EachDevice, SetUpKeepsTheDeviceOnlyWhenItOpened) {
  EXPECT_EQ(view->getHaptics(), withDevice());
  EXPECT_EQ(view->deviceInUse(), withDevice());
  if (withDevice()) {
    EXPECT_TRUE(prompter.messages().empty());
    EXPECT_EQ(deviceParams.deviceKind, 3);
    EXPECT_FLOAT_EQ(view->getForceMax(), 9.0f);
  } else {
    ASSERT_EQ(prompter.messages().size(), 1u);
    EXPECT_EQ(prompter.messages()[0].text, "No device has been loaded.");
    EXPECT_EQ(prompter.messages()[0].caption, "Haptics device Error");
    EXPECT_EQ(prompter.messages()[0].icon, ui::Icon::Warning);
    // What the main window meets without a device.
    EXPECT_EQ(view->gethapticButton(), 0);
    EXPECT_EQ(view->getCurrentAtom(), nullptr);
    EXPECT_FLOAT_EQ(view->getForceMax(), 0.0f);
    EXPECT_FALSE(view->pollHapticFirstEntry());
    EXPECT_FLOAT_EQ(view->getHapticRate(), 0.0f);
    view->resetSim();
    view->undoLastSelection();
  }
}

// FacadeTest opens no device itself, so each case opens its own and can look at the output
// argument. That argument starts at -5: a failed open must leave it at -5, while the simulated
// device overwrites it with 3.
TEST_F(FacadeTest, TheDeviceKindReachesTheCallerOnlyFromADevice) {
  const struct {
    Device device;
    int expected;
  } cases[] = {{Device::None, -5}, {Device::Simulated, 3}};
  for (const auto& c : cases) {
    hdal::sim::reset();
    hdal::sim::useBackend(c.device == Device::Simulated ? hdal::sim::Backend::Simulated : hdal::sim::Backend::None);
    view = std::make_unique<OpenGLForm::COpenGL>(nullptr, 640, 480, 1.52f);
    int deviceKind = -5;
    EXPECT_EQ(view->initiliseHaptics({}, nullptr, nullptr, nullptr, nullptr, deviceKind),
              c.device == Device::Simulated);
    EXPECT_EQ(deviceKind, c.expected);
  }
}

TEST_P(EachDevice, LoadPlacementPutsTheCameraBackFromTheMoleculesCentre) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  // The corner below is (3, 4, 12) away from this centre, and 9 + 16 + 144 = 169, so the radius
  // comes out as exactly 13.
  const Vector3d centre(1.0f, 2.0f, 3.0f);
  const Vector3d maxCorner(4.0f, 6.0f, 15.0f);  // 13 from the centre
  ASSERT_TRUE(view->initilizeData(maxCorner, Vector3d(), centre, {}, nullptr, model.get()));
  EXPECT_EQ(view->my_XRK_Model, model.get());
  EXPECT_EQ(globalPointerForXRKAccessedBySimThread.load(), model.get());
  EXPECT_FLOAT_EQ(sphereRad, 13.0f);
  EXPECT_TRUE(view->showWorkspace);
  EXPECT_FALSE(view->loadingProtein);

  // Both elements lie off the diagonal, where an identity matrix holds 0, so finding 0 after
  // resetALL shows that the matrices were really reset.
  Transform.M[3] = 7.0f;
  ThisRot.M[1] = 0.5f;
  testconsole::capture();
  view->resetALL();
  EXPECT_NE(testconsole::captured().find("NOT PREMIUM. Adjusting camera accordingly..."), std::string::npos);
  EXPECT_EQ(Transform.M[3], 0.0f);
  EXPECT_EQ(ThisRot.M[1], 0.0f);
  EXPECT_EQ(translationVector, Vector3d(0.0f, 0.0f, -13.0f));
  EXPECT_EQ(initialTransform, centre);
  EXPECT_EQ(view->initialZoom, 266.0f);
  EXPECT_EQ(view->newCamZ, 266.0f);
  EXPECT_EQ(view->currentCamZ, 266.0f);
  view.reset();  // before the model it works on
}

// setupBinaryXRK is given no corner or centre, so both must come from the model: its midPoint, and
// the distance from there to findMaxCoord().
TEST_P(EachDevice, ProcessedFilesPlaceTheMoleculeByTheModelsOwnCentre) {
  auto model = ubiquitinModel();
  ASSERT_NE(model, nullptr);
  view->my_XRK_Model = model.get();
  view->setupBinaryXRK();
  EXPECT_EQ(midMolPoint, model->midPoint);
  EXPECT_FLOAT_EQ(sphereRad, (model->midPoint - model->findMaxCoord()).size());
  EXPECT_EQ(globalPointerForXRKAccessedBySimThread.load(), model.get());
  view.reset();
}

}  // namespace
}  // namespace facadetest
