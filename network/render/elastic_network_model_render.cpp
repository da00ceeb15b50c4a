#include <GL/gl.h>
#include <GL/glu.h>

#include "network/model/elastic_network_model.h"

void ElasticNetworkModel::init() {
  cylinderQuadric = gluNewQuadric();
  cylinderDisplayList = glGenLists(1);
  glNewList(cylinderDisplayList, GL_COMPILE);
  gluCylinder(cylinderQuadric, 2.0, 2.0, 1.0, 8, 8);
  glEndList();
}

// The display list goes with its context; the quadric is plain memory.
void ElasticNetworkModel::releaseCylinderQuadric() {
  if (cylinderQuadric != nullptr) gluDeleteQuadric(cylinderQuadric);
  cylinderQuadric = nullptr;
}
