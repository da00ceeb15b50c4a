/*
 * Moves a point under a force, writing straight into a Vector3d that belongs to someone else and
 * must outlive the mass. The force is set from outside, Move() turns it into velocity and
 * displacement, and amIMoving() tells whether the point has settled. Move() leaves the force as it
 * is, so ResetForces() has to come before forces are summed afresh. The spring index array is
 * owned here: copies of a mass get their own array but share the position.
 */
#include "molecule/mass.h"

#include <algorithm>
#include <cmath>

Mass::Mass(Vector3d* p) : initialPosition(*p), mass(0.09f), position(p) {}

Mass::Mass(float x, float y, float z, Vector3d* p)
    : restPosition(x, y, z), initialPosition(x, y, z), mass(0.9f), position(p) {}

Mass::Mass(const Mass& other)
    : massTag(other.massTag),
      restPosition(other.restPosition),
      initialPosition(other.initialPosition),
      acceleration(other.acceleration),
      velocity(other.velocity),
      force(other.force),
      mass(other.mass),
      active(other.active),
      auxValue(other.auxValue),
      position(other.position) {
  copySprings(other.springs, other.amountOfSprings);
}

Mass& Mass::operator=(const Mass& other) {
  if (this == &other) return *this;
  massTag = other.massTag;
  copySprings(other.springs, other.amountOfSprings);
  restPosition = other.restPosition;
  initialPosition = other.initialPosition;
  acceleration = other.acceleration;
  velocity = other.velocity;
  force = other.force;
  mass = other.mass;
  active = other.active;
  auxValue = other.auxValue;
  position = other.position;
  return *this;
}

Mass::~Mass() { delete[] springs; }

void Mass::copySprings(const int* list, int n) {
  // The new array is filled before the old one is freed, so list may point into springs itself.
  int* copy = n > 0 ? new int[n] : nullptr;
  if (n > 0) std::copy(list, list + n, copy);
  delete[] springs;
  springs = copy;
  amountOfSprings = n > 0 ? n : 0;
}

Vector3d* Mass::getMyPostion() { return position; }

void Mass::addSpring(int s) {
  if (std::find(springs, springs + amountOfSprings, s) != springs + amountOfSprings) return;
  int* grown = new int[amountOfSprings + 1];
  std::copy(springs, springs + amountOfSprings, grown);
  grown[amountOfSprings] = s;
  delete[] springs;
  springs = grown;
  ++amountOfSprings;
}

void Mass::AddSpringList(const int* list, int n) { copySprings(list, n); }

// Starting at rest with acceleration 1, next is 0.6, the position gains 0.6 * 0.6 / 2 = 0.18 and
// the kept velocity is 0.06.
void Mass::Move() {
  acceleration = force / mass;
  for (float Vector3d::*axis : {&Vector3d::x, &Vector3d::y, &Vector3d::z}) {
    const double v = velocity.*axis;
    const double next = v + 0.6 * (acceleration.*axis);
    float& p = (*position).*axis;
    p = static_cast<float>(p + 0.6 * (v + next) / 2.0);
    velocity.*axis = static_cast<float>(0.1 * next);
  }
}

bool Mass::amIMoving() {
  if (std::fabs(velocity.x) >= 0.001f || std::fabs(velocity.y) >= 0.001f ||
      std::fabs(velocity.z) >= 0.001f)
    return true;
  velocity = Vector3d();
  return false;
}

void Mass::ResetForces() { force = Vector3d(); }

void Mass::updateMass(int offset) {
  for (int i = 0; i < amountOfSprings; ++i) springs[i] += offset;
}
