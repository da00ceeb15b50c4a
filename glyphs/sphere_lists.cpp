/*
 * Compiles the scene's spheres and arrow parts into GL display lists and picks a sphere list by
 * distance. makeList walks a table that ties each static list name to a radius and segment count;
 * the mesh is computed in memory, drawn once while a list is open, then dropped, as the list keeps
 * the vertices. The distance lookup reads its names through the same table, so it follows a
 * rebuild. renderSphere uses no list of its own and sends the mesh vertex by vertex.
 */
#include <GL/gl.h>
#include <GL/glu.h>

#include "glyphs/atom_glyphs.h"
#include "glyphs/sphere_mesh.h"
#include "platform/console/console.h"

unsigned int AtomGlyphs::sphereDisplayList = 0;
unsigned int AtomGlyphs::L1_sphereDisplayList = 0;
unsigned int AtomGlyphs::L2_sphereDisplayList = 0;
unsigned int AtomGlyphs::L3_sphereDisplayList = 0;
unsigned int AtomGlyphs::L4_sphereDisplayList = 0;
unsigned int AtomGlyphs::L5_sphereDisplayList = 0;
unsigned int AtomGlyphs::L6_sphereDisplayList = 0;
unsigned int AtomGlyphs::HR_sphereDisplayList = 0;
unsigned int AtomGlyphs::coneList = 0;
unsigned int AtomGlyphs::discList = 0;

namespace {

struct SphereList {
  unsigned int* name;
  float radius;
  int segments;
};

// Finest first: the eye-distance table steps through them in this order.
const SphereList kSphereLists[] = {
    {&AtomGlyphs::sphereDisplayList, 6.0f, 18},    {&AtomGlyphs::L1_sphereDisplayList, 6.0f, 16},
    {&AtomGlyphs::L2_sphereDisplayList, 6.0f, 14}, {&AtomGlyphs::L3_sphereDisplayList, 6.0f, 12},
    {&AtomGlyphs::L4_sphereDisplayList, 6.0f, 10}, {&AtomGlyphs::L5_sphereDisplayList, 6.0f, 8},
    {&AtomGlyphs::L6_sphereDisplayList, 6.0f, 6},  {&AtomGlyphs::HR_sphereDisplayList, 1.0f, 66},
};
// Only the first seven table entries are distance levels; the eighth, the highlight sphere, must
// stay behind them.
constexpr int kDistanceLevels = 7;
constexpr double kDistanceStep = 200000.0;

unsigned int* const kArrowLists[] = {&AtomGlyphs::coneList, &AtomGlyphs::discList};

// Zeroing the name makes a second release do nothing, so clean-up can run over a half-built set.
void release(unsigned int* name) {
  if (*name != 0) glDeleteLists(*name, 1);
  *name = 0;
}

void releaseLists() {
  for (const SphereList& sphere : kSphereLists) release(sphere.name);
  for (unsigned int* name : kArrowLists) release(name);
}

SphereMesh announcedMesh(float radius, int segments) {
  // For 18 segments this is 9 * 19 * 2 = 342, the same as the index count printed below.
  const int count = segments / 2 * (segments + 1) * 2;
  console::line() << count;
  console::line() << "setting up draw elements";
  SphereMesh mesh = SphereMesh::build(0.0f, 0.0f, 0.0f, radius, segments);
  console::line() << mesh.triIndices.size();
  console::line() << "finished setting up draw elements";
  return mesh;
}

void drawAsOneStrip(const SphereMesh& mesh) {
  // Client array state acts at once instead of being recorded in the list, so what is enabled here
  // has to be disabled below.
  glEnableClientState(GL_NORMAL_ARRAY);
  glEnableClientState(GL_VERTEX_ARRAY);
  glNormalPointer(GL_FLOAT, 0, mesh.normals.data());
  glVertexPointer(3, GL_FLOAT, 0, mesh.vertices.data());
  glDrawElements(GL_TRIANGLE_STRIP, static_cast<GLsizei>(mesh.triIndices.size()), GL_UNSIGNED_INT,
                 mesh.triIndices.data());
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
}

// 0 when no list can be made, which is what GL gives without a context.
template <typename Draw>
unsigned int compileList(Draw draw) {
  const unsigned int name = glGenLists(1);
  if (name == 0) return 0;
  glNewList(name, GL_COMPILE);
  draw();
  glEndList();
  return name;
}

unsigned int compileSphereList(float radius, int segments) {
  const SphereMesh mesh = announcedMesh(radius, segments);
  return compileList([&mesh] { drawAsOneStrip(mesh); });
}

bool compileArrowLists() {
  GLUquadric* quadric = gluNewQuadric();
  if (quadric == nullptr) return false;
  AtomGlyphs::coneList = compileList([quadric] {
    gluDisk(quadric, 0.0, 2.5, 20, 20);
    gluCylinder(quadric, 2.5, 0.0, 2.0, 20, 20);
  });
  AtomGlyphs::discList = compileList([quadric] { gluCylinder(quadric, 0.8, 0.8, 1.0, 20, 20); });
  // The lists keep the geometry; the quadric is not needed once they are made.
  gluDeleteQuadric(quadric);
  // False also when just one list was made; the caller then releases that one.
  return AtomGlyphs::coneList != 0 && AtomGlyphs::discList != 0;
}

void warnNotBuilt() {
  console::line(console::Warning) << "atom glyph display lists not built: no current GL context";
}

}  // namespace

// Old lists go first, or their names would be overwritten and the lists leaked. A failure releases
// what was made so far, so the names end up all set or all 0.
void AtomGlyphs::makeList() {
  releaseLists();
  for (const SphereList& sphere : kSphereLists) {
    *sphere.name = compileSphereList(sphere.radius, sphere.segments);
    if (*sphere.name == 0) {
      releaseLists();
      warnNotBuilt();
      return;
    }
  }
  if (!compileArrowLists()) {
    releaseLists();
    warnNotBuilt();
  }
}

unsigned int AtomGlyphs::sphereListForEyeDistance(double squaredEyeDistance) {
  // The limits are exclusive: 450000 fails 200000 and 400000, passes 600000 and gives L2, while
  // exactly 200000 already gives L1.
  for (int level = 0; level < kDistanceLevels - 1; ++level)
    if (squaredEyeDistance < (level + 1) * kDistanceStep) return *kSphereLists[level].name;
  return *kSphereLists[kDistanceLevels - 1].name;
}

void AtomGlyphs::renderSphere(float cx, float cy, float cz, float r, int n) {
  const SphereMesh mesh = SphereMesh::build(cx, cy, cz, r, n);
  for (int band = 0; band < mesh.bands; ++band) {
    glBegin(GL_TRIANGLE_STRIP);
    for (int k = 0; k < mesh.verticesPerBand; ++k) {
      const std::size_t at = 3 * (std::size_t(band) * mesh.verticesPerBand + k);
      // The normal goes first because glVertex takes whatever normal is current.
      glNormal3fv(&mesh.normals[at]);
      glVertex3fv(&mesh.vertices[at]);
    }
    glEnd();
  }
}
