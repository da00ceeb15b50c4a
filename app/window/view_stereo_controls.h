#pragma once
// The stereo options dialog drives the 3D view through this.
#include "app/dialogs/stereo_view.h"
#include "view/opengl_form.h"

namespace QZR {

class ViewStereoControls final : public StereoView {
 public:
  explicit ViewStereoControls(OpenGLForm::COpenGL& view) : view_(view) {}
  void set3DMode(bool stereo) override { view_.set3DMode(stereo); }
  void toggleEyeSeperation() override { view_.toggleEyeSeperation(); }
  void setEyeSeperation(float separation) override { view_.setEyeSeperation(separation); }

 private:
  OpenGLForm::COpenGL& view_;
};

}  // namespace QZR
