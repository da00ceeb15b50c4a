#pragma once
// A view without a window, made with the device layer's "none" or
// "simulated" back end chosen, the layer's loop stepped by hand, a scripted
// prompter recording the message boxes, and the 1UBI network at hand.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "network/model/elastic_network_model.h"
#include "platform/hdal/simulated_device.h"
#include "platform/ui/scripted_prompter.h"
#include "view/opengl_form.h"

namespace facadetest {

enum class Device { None, Simulated };
std::string deviceName(const testing::TestParamInfo<Device>& info);

// The 1UBI network as the reader leaves it, and with its nodes and springs
// set up as the view's load does.
std::unique_ptr<ElasticNetworkModel> readUbiquitin();
std::unique_ptr<ElasticNetworkModel> ubiquitinModel();

class FacadeTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Opens the device of the chosen back end through the facade.
  bool openDevice(Device device);

  ui::ScriptedPrompter prompter;
  std::unique_ptr<OpenGLForm::COpenGL> view;
};

// The same test with each back end of the device layer.
class EachDevice : public FacadeTest, public testing::WithParamInterface<Device> {
 protected:
  void SetUp() override {
    FacadeTest::SetUp();
    if (!IsSkipped()) openDevice(GetParam());
  }
  bool withDevice() const { return GetParam() == Device::Simulated; }
};

}  // namespace facadetest
