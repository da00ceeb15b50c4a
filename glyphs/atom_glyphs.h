#pragma once
// The display lists every sphere, highlight and force arrow of the scene is
// drawn from, built once at start-up, and the glyph drawing that goes with
// them. Everything here runs on the UI thread; the functions marked "GL"
// need the view's GL context to be current.

#include "glyphs/force_arrow_state.h"

class SuperAtom;

class AtomGlyphs {
 public:
  // List names, 0 until makeList has run. The seven spheres of radius 6.0
  // run from 18 segments (sphereDisplayList) down to 6 (L6); the
  // highlight sphere HR_sphereDisplayList has radius 1.0 and 66 segments.
  static unsigned int sphereDisplayList;
  static unsigned int L1_sphereDisplayList;
  static unsigned int L2_sphereDisplayList;
  static unsigned int L3_sphereDisplayList;
  static unsigned int L4_sphereDisplayList;
  static unsigned int L5_sphereDisplayList;
  static unsigned int L6_sphereDisplayList;
  static unsigned int HR_sphereDisplayList;
  // Arrow head: a disc of radius 2.5 at z = 0 under a cone to a point at
  // z = 2.0. Arrow shaft: an open cylinder of radius 0.8 from z = 0 to 1.0.
  static unsigned int coneList;
  static unsigned int discList;

  // GL. Builds all lists; a later call replaces them. Without a current
  // context no list can be made: the names stay 0 and a warning says so.
  static void makeList();

  // The sphere list for a node at the squared eye distance D (scene
  // units^2): finer below 200000, one step coarser per further 200000, the
  // coarsest from 1200000 on. 0 before makeList.
  static unsigned int sphereListForEyeDistance(double squaredEyeDistance);

  // GL. The sphere of radius r at (cx, cy, cz) with n segments (n even), in
  // immediate mode with a normal per vertex, one triangle strip per
  // latitude band; meant to be compiled into a display list.
  static void renderSphere(float cx, float cy, float cz, float r, int n);

  // GL. The atom's force arrow, while its device force is non-zero: the
  // head points along appliedForce, coloured by eqForce from blue (0)
  // through green to red (1). Writes the atom's forceMagnitude and
  // currentArrowColour. Leaves face culling on.
  // The node is read as it stands: from the frame, while the servo and the
  // simulation run, draw the model's copy instead (the second form).
  static void renderForces(SuperAtom& atom);
  // GL. The same from a copy; forceMagnitude and arrowColour receive what
  // the first form writes into the atom.
  static void renderForces(const ForceArrowState& arrow, float& forceMagnitude, Vector3d& arrowColour);

  // Integer HSV to RGB with truncating division throughout; s and v 0..255,
  // h in degrees. Hues outside 0..359 go through the same formulas, so 360
  // gives magenta, not red.
  static void HSVtoRGB(int* r, int* g, int* b, int h, int s, int v);
};
