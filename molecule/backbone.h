#pragma once
// The C-alpha trace as the PDB reader meets it: one node per C-alpha atom in
// file order, drawn as spheres joined by cylinders and coloured by chain.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "math/vector3d.h"

struct GLUquadric;

class BackboneData {
 public:
  BackboneData() = default;
  BackboneData(const Vector3d& position, const std::string& chainID);

  Vector3d position;  // scene units
  std::string chainID;
  // Ångström to the next node; 0 until calcDistances has seen the node with a
  // successor.
  float distance = 0.0f;
};

class Backbone {
 public:
  Backbone() = default;

  // Builds the sphere and cylinder display lists; needs a current GL context.
  void init();
  void addCoord(Vector3d position, std::string chainID);
  void subtractVectorFromLocalPosition(Vector3d c);
  void calcDistances();
  void drawLine(Vector3d a, Vector3d b);
  // Draws every pair of consecutive nodes between 3 and 4 Å apart; the map is
  // not used.
  void render(const std::map<std::string, Vector3d>& colours, bool colourByChain);

  const std::vector<BackboneData>& getNodes() const { return nodes; }

  // Display lists are shared by copies and never released: the trace is
  // dropped with its reader while the lists stay allocated. The quadrics are
  // shared too and go with the last copy.
  unsigned int cylinderList = 0;
  unsigned int sphereList = 0;
  std::shared_ptr<GLUquadric> cylinderQuadric;
  std::shared_ptr<GLUquadric> sphereQuadric;

 private:
  std::vector<BackboneData> nodes;
};
