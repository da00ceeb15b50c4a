#pragma once
// Positions are held in scene units, ten to the ångström, as the PDB reader
// scales the file's coordinates; distances, displacements and the cutoff Rc
// stay in ångström.
inline constexpr double kSceneUnitsPerAngstrom = 10.0;
