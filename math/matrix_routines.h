#pragma once
// Static matrix routines, one explicit specialisation per element type.

template <typename T>
class MatrixRoutines;

#include "math/matrix_routines_double.h"
#include "math/matrix_routines_float.h"
