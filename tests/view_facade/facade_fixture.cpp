/*
 * Builds the view and the 1UBI network that the tests share, and resets the global state around
 * each test. SetUp resets the simulated device layer before it creates the view, and openDevice
 * then picks the back end and opens it through that view. TearDown destroys the view first, then
 * clears the globals and the layer.
 */
#include "facade_fixture.h"

#include "gl_context.h"
#include "molecule/atom.h"
#include "pdb_loading/file_handle.h"

namespace facadetest {

std::string deviceName(const testing::TestParamInfo<Device>& info) {
  return info.param == Device::Simulated ? "Simulated" : "None";
}

std::unique_ptr<ElasticNetworkModel> readUbiquitin() {
  FileHandle reader;
  if (!reader.openFile(std::string(CORVANE_TEST_DATA_DIR) + "/1UBI.pdb")) return nullptr;
  reader.enterResDataToXRK();
  std::unique_ptr<ElasticNetworkModel> model(reader.getElasticNetwork());
  // The reader's atoms are freed here while the network lives on, so the network must not keep any
  // of these pointers.
  for (Atom* atom : reader.getAtomList()) delete atom;
  return model;
}

std::unique_ptr<ElasticNetworkModel> ubiquitinModel() {
  auto model = readUbiquitin();
  if (model == nullptr) return nullptr;
  model->calcDistances();
  model->generateRenderingBB();
  model->buildLightAtomList();
  model->buildConnectedList();
  model->calcMinMax();
  return model;
}

// A skip returns with view still null, so a derived SetUp has to check IsSkipped() before it uses
// the view.
void FacadeTest::SetUp() {
  // The device needs a current context for its workspace drawing lists.
  if (!testgl::makeContextCurrent()) GTEST_SKIP() << "no OpenGL context available";
  hdal::sim::reset();
  hdal::sim::setManualStepping(true);
  deviceParams = DeviceParameters{};
  view = std::make_unique<OpenGLForm::COpenGL>(nullptr, 640, 480, 1.52f);
}

void FacadeTest::TearDown() {
  view.reset();
  globalPointerForXRKAccessedBySimThread = nullptr;
  runningXRK = false;
  deviceParams = DeviceParameters{};
  hdal::sim::reset();
  hdal::sim::setManualStepping(false);
}

bool FacadeTest::openDevice(Device device) {
  hdal::sim::useBackend(device == Device::Simulated ? hdal::sim::Backend::Simulated : hdal::sim::Backend::None);
  int deviceKind = 0;
  return view->initiliseHaptics({}, nullptr, nullptr, nullptr, nullptr, deviceKind);
}

INSTANTIATE_TEST_SUITE_P(Facade, EachDevice, testing::Values(Device::None, Device::Simulated), deviceName);

}  // namespace facadetest
