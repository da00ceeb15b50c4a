#include <GL/gl.h>
#include <GL/glu.h>

#include "network/model/elastic_network_model.h"

// The display list goes with its context; the quadric is plain memory and
// goes with the model.
void ElasticNetworkModel::init() {
  cylinderQuadric = std::shared_ptr<GLUquadric>(gluNewQuadric(), gluDeleteQuadric);
  cylinderDisplayList = glGenLists(1);
  glNewList(cylinderDisplayList, GL_COMPILE);
  // One stack: the tube is straight and its normals do not change along it, so
  // rings between the ends add triangles and no shade.
  gluCylinder(cylinderQuadric.get(), 2.0, 2.0, 1.0, 8, 1);
  glEndList();
}
