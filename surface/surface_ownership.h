#pragma once
// The surface code owns the cones and points it hangs on an atom record;
// once it has stored one, the atom's destructor hands them back here.
class SuperAtom;

// Frees the atom's cones (clearing their twins' references) and its points
// (unlinking them from every other point).
void releaseAtomSurface(SuperAtom& atom);
void takeSurfaceOwnership();
