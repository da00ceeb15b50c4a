#pragma once
// A free-flying camera driven by keys and mouse: a heading and a pitch in
// degrees, a viewing direction and an eye position.
#include <array>
#include <string>

class Camera {
 public:
  float front_eyeX() const { return atX + eyeX; }
  float front_eyeY() const { return atY + eyeY; }
  float front_eyeZ() const { return atZ + eyeZ; }
  float back_eyeX() const { return eyeX - atX; }
  float back_eyeY() const { return eyeY - atY; }
  float back_eyeZ() const { return eyeZ - atZ; }
  float left_eyeX() const { return eyeX + atZ; }
  float left_eyeY() const { return atY + eyeY; }
  float left_eyeZ() const { return eyeZ - atX; }
  float right_eyeX() const { return eyeX - atZ; }
  float right_eyeY() const { return atY + eyeY; }
  float right_eyeZ() const { return eyeZ + atX; }
  float up_angle() const { return phiAngle; }

  // Moves by the first held key of W, A, S, D.
  void idle();
  void orientXZ(float degrees);
  // Pitches the viewing direction to asin(degrees in radians / r), with
  // the sine kept within -1 .. 1.
  void orientXY(float r, float degrees);
  void move_forward();
  void move_backward();
  void move_up();
  void move_down();
  void strafe_left();
  void strafe_right();
  void pan_left();
  void pan_right();
  void look_up();
  void look_down();
  void mouseDownCallback(const std::string& button, int x, int y);
  void mouseUpCallback(const std::string& button, int x, int y);
  void mouseScrollUpCallback();
  void mouseScrollDownCallback();
  // Key codes outside 0 .. 255 are ignored.
  void keyboardDownCallback(int key);
  void keyboardUpCallback(int key);
  // With the left button held, turns by a tenth of a degree per pixel; the
  // pitch stays where its sine is defined.
  void motion(int x, int y);
  // GL. Looks from the eye along the viewing direction, up (0, 1, 0).
  void look_at() const;

  float angle = 0.0f;
  int screen_width = 640;
  int screen_height = 480;
  float oldMouseX = 0.0f;
  float oldMouseY = 0.0f;
  float oldPhiAngle = 0.0f;
  bool mousing = false;
  float thetaAngle = 0.0f;
  float phiAngle = 0.0f;
  float atX = 0.0f, atY = 0.0f, atZ = 1.0f;
  float eyeX = 0.0f, eyeY = 0.0f, eyeZ = -100.0f;
  float upX = 0.0f, upY = 1.0f, upZ = 0.0f;
  double angleX = 0.0;
  double angleY = 0.0;
  float Vtri = 0.0f;
  std::array<int, 256> keys{};  // 1 while the key is down
};
