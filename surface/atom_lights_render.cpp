// An atom's sphere lit by one darkening light at each of its nearest atoms.
#include <GL/glew.h>

#include "surface/atom_surface.h"
#include "glyphs/atom_glyphs.h"

namespace {

// Light i belongs to entry i of closestAtoms, so a neighbour that is passed over leaves that
// light's settings as they were.
void setDarkLights(const Atom& atom, const float dark[4], bool withHydrogens, bool withWater,
                   const AtomTable& table) {
  const int count = static_cast<int>(atom.closestAtoms.size());
  // Eight is the number of lights that fixed-function OpenGL guarantees.
  for (int i = 0; i < 8 && i < count; ++i) {
    const Atom* near = table[atom.closestAtoms[i]];
    if (near == nullptr) continue;
    // Hydrogen is tested first, so a water molecule's hydrogen follows withHydrogens and not
    // withWater.
    const bool shown = near->element == "H" ? withHydrogens : (near->water ? withWater : true);
    if (!shown) continue;
    const GLenum light = GL_LIGHT0 + i;
    const float position[4] = {near->localPosition.x, near->localPosition.y, near->localPosition.z, 1.0f};
    glLightfv(light, GL_AMBIENT, dark);
    glLightfv(light, GL_DIFFUSE, dark);
    glLightfv(light, GL_SPECULAR, dark);
    // The w of 1 makes this a point light. OpenGL transforms it by the modelview matrix current
    // now, so it must be set before drawSphere moves to the atom.
    glLightfv(light, GL_POSITION, position);
    // Adds the squared distance to the divisor: 9 at a distance of 3.
    glLightf(light, GL_QUADRATIC_ATTENUATION, 1.0f);
  }
}

void drawSphere(const Atom& atom, Vector3d colour) {
  // The pop undoes the move and scale for the next atom, while the material and colour stay set.
  glPushMatrix();
  const float material[4] = {colour.x, colour.y, colour.z, 1.0f};
  glMaterialfv(GL_FRONT_AND_BACK, GL_AMBIENT, material);
  glTranslatef(atom.localPosition.x, atom.localPosition.y, atom.localPosition.z);
  glColor3f(colour.x, colour.y, colour.z);
  const float size = static_cast<float>(double(atom.radius) - SuperAtom::hapticRadius);
  glScalef(size, size, size);
  glCallList(AtomGlyphs::sphereDisplayList);
  glPopMatrix();
}

}  // namespace

void render(Atom& atom, bool withHydrogens, bool withWater, bool lights, const AtomTable& table) {
  // Grows with the square of the scale: 1 gives 10.89, 2 gives 43.56. Negated below, it makes
  // lights that take brightness away.
  const float k = static_cast<float>((double(atom.scale) * 3.3) * (double(atom.scale) * 3.3));
  const float dark[4] = {-k, -k, -k, -k};
  if (lights) setDarkLights(atom, dark, withHydrogens, withWater, table);
  drawSphere(atom, atom.colour);
  atom.rendered = true;
}

// Unlike render, takes its colour from the caller and its light strength from darklight, and
// leaves the atom's rendered flag alone.
void renderRES(const Atom& atom, Vector3d colour, bool withHydrogens, bool withWater, bool lights,
               const AtomTable& table) {
  if (lights) setDarkLights(atom, darklight, withHydrogens, withWater, table);
  drawSphere(atom, colour);
}
