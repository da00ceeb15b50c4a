#pragma once
// A shown main-window stand-in with the view embedded in it, the view's
// context current, and helpers that read the view's back buffer.
#include <gtest/gtest.h>

#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "network/model/elastic_network_model.h"
#include "view/opengl_form.h"

namespace viewtest {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

struct Pixel {
  int r, g, b;
  // The background: the clear colour, white.
  bool white() const { return r == 255 && g == 255 && b == 255; }
  int brightness() const { return (r + g + b) / 3; }
};

// The 1UBI network as a load leaves it, ready to draw, positions centred.
std::unique_ptr<ElasticNetworkModel> ubiquitinModel();

class ViewTest : public testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // The view's next model frame shows the model from the default distance.
  void showModel(ElasticNetworkModel& model);
  // Draws one frame into the back buffer, as the timer tick does before
  // the swap, and reads it back, bottom row first.
  std::vector<Pixel> drawFrame();
  static Pixel at(const std::vector<Pixel>& frame, int x, int y) { return frame[y * kWidth + x]; }
  // Pixels of the centred square of the given half side that are not
  // the white background.
  static int drawnInCentre(const std::vector<Pixel>& frame, int half);
  void keepScreenshot(const std::string& name);

  std::unique_ptr<QWidget> window;
  std::unique_ptr<OpenGLForm::COpenGL> view;
};

// The 1UBI network shown in the view, ready for frames.
class ShownModelTest : public ViewTest {
 protected:
  void SetUp() override;
  void TearDown() override;

  std::unique_ptr<ElasticNetworkModel> model;
};

}  // namespace viewtest
