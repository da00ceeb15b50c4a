/*
 * Holds the two masses of a spring as plain pointers that it does not free; updateSpring changes
 * both ends but keeps length and constant.
 */
#include "surface/spring_direct.h"

SpringDirect::SpringDirect(Mass* a, Mass* b) : massA(a), massB(b) {}

SpringDirect::SpringDirect(Mass* a, Mass* b, float length) : restLength(length), massA(a), massB(b) {}

SpringDirect::SpringDirect(Mass* a, Mass* b, int indexA, int indexB, float length)
    : restLength(length), springConstant(0.01f), massA(a), massB(b), atomIndexA(indexA), atomIndexB(indexB) {}

void SpringDirect::updateSpring(Mass* a, Mass* b) {
  massA = a;
  massB = b;
}
