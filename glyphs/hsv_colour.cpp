/*
 * Turns hue, saturation and value into RGB with integers alone, choosing the channel order by
 * 60-degree hue sector.
 */
#include "glyphs/atom_glyphs.h"

void AtomGlyphs::HSVtoRGB(int* r, int* g, int* b, int h, int s, int v) {
  if (r == nullptr || g == nullptr || b == nullptr) return;
  if (s == 0) {
    *r = *g = *b = v;
    return;
  }
  // For h = 90, s = 255, v = 200: i = 1, f = 127, p = 0, q = 101, giving (101, 200, 0).
  const int i = h / 60;
  const int f = ((h - i * 60) * 255) / 60;
  const int p = ((256 - s) * v) / 256;
  const int q = ((256 - (f * s) / 256) * v) / 256;
  const int t = ((256 - ((256 - f) * s) / 256) * v) / 256;
  switch (i) {
    case 0: *r = v, *g = t, *b = p; break;
    case 1: *r = q, *g = v, *b = p; break;
    case 2: *r = p, *g = v, *b = t; break;
    case 3: *r = p, *g = q, *b = v; break;
    case 4: *r = t, *g = p, *b = v; break;
    default: *r = v, *g = p, *b = q; break;
  }
}
