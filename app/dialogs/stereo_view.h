#pragma once
// What the stereo options need from the 3D view; the main window hands its
// view over through this.
namespace QZR {

class StereoView {
 public:
  virtual ~StereoView() = default;
  // Frames drawn as quad-buffer stereo pairs, or mono.
  virtual void set3DMode(bool stereo) = 0;
  // Negates the view's eye separation: the eyes swap.
  virtual void toggleEyeSeperation() = 0;
  virtual void setEyeSeperation(float separation) = 0;
};

}  // namespace QZR
