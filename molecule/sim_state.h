#pragma once
// Push state of a node (SuperAtom::simulationState) and the mode-selection
// kind of its force (element 0 of SuperAtom::stateArray).

enum SimState : int {
  SimStateNewContact = 0,  // first touch: the next step drops the old force
  SimStatePushing = 1,     // the live force is applied on every step
  SimStateReleased = 2,    // the next step keeps the force as the old force
  SimStateIdle = 3,
};

enum SimMode : int {
  SimModeSelected = 0,  // the listed mode indices
  SimModeSlider = 1,    // the first N modes
  SimModeMaximum = 2,   // every usable mode
};
