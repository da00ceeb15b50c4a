#pragma once
// A Hooke spring between two point masses.
class Mass;

class SpringDirect {
 public:
  float restLength = 0.0f;  // scene units
  float springConstant = 5.0f;
  Mass* massA = nullptr;
  Mass* massB = nullptr;
  int atomIndexA = -1;
  int atomIndexB = -1;

  SpringDirect() = default;
  SpringDirect(Mass* a, Mass* b);
  SpringDirect(Mass* a, Mass* b, float restLength);
  // springConstant 0.01
  SpringDirect(Mass* a, Mass* b, int indexA, int indexB, float restLength);

  void updateSpring(Mass* a, Mass* b);
  // GL: a red line 5 pixels wide between the two masses.
  void render() const;
};
