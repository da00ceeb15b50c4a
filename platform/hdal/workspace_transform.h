#pragma once
// The mapping of a device box onto an application box, both as min x, y, z,
// max x, y, z, into a column-major 4 x 4 matrix.

namespace hdal {

// False, with the identity in transform, when a device axis is empty or
// reversed or an application axis is reversed.
bool hapticToAppTransform(const double deviceBox[6], const double appBox[6], bool uniformScale,
                          double transform[16]);

}  // namespace hdal
