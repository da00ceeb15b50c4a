#pragma once
// A point mass that moves a position it does not own: an atom's rest
// position.
#include "math/vector3d.h"

class Mass {
 public:
  int massTag = 0;
  int* springs = nullptr;
  int amountOfSprings = 0;
  Vector3d restPosition;
  Vector3d initialPosition;
  Vector3d acceleration;
  Vector3d velocity;
  Vector3d force;
  float mass;
  bool active = true;
  float auxValue = 0.0f;
  Vector3d* position;

  explicit Mass(Vector3d* p);
  Mass(float x, float y, float z, Vector3d* p);
  Mass(const Mass& other);
  Mass& operator=(const Mass& other);
  ~Mass();

  Vector3d* getMyPostion();
  // Ignores a spring index already held.
  void addSpring(int s);
  void AddSpringList(const int* list, int n);
  // One damped trapezoidal step of length 0.6.
  void Move();
  // A velocity below 0.001 on every axis is zeroed and counts as resting.
  bool amIMoving();
  void ResetForces();
  void updateMass(int offset);

  void drawMass2();
  void drawMass();
  void drawVertex();

 private:
  void copySprings(const int* list, int n);
};
