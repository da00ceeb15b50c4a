/*
 * Fills two tables keyed by element symbol, a display colour and a contact radius, once in the
 * constructor, and from then on only hands them out. The colours are constants, while each radius
 * has the probe radius SuperAtom::origHapticRadius added at that moment, so a later change to that
 * static does not reach a table already built. The two key sets differ: CA and UNKNOWN have a
 * colour but no radius, so a radius lookup must be ready to find nothing.
 */
#include "molecule/data_tables.h"

#include <cmath>

#include "molecule/super_atom.h"

DataTables::DataTables() {
  create_CPK_ColourList();
  create_VanDerWaals_AtomicRadii();
}

DataTables::~DataTables() = default;

std::map<std::string, std::vector<float>> DataTables::getColourList() const { return colourList; }

std::map<std::string, float> DataTables::getVDWRadii() const { return vdwRadii; }

void DataTables::create_CPK_ColourList() {
  struct Entry {
    const char* element;
    int red, green, blue;
  };
  static const Entry kColours[] = {
      {"C", 200, 200, 200}, {"O", 240, 0, 0},     {"H", 255, 255, 255}, {"N", 143, 143, 255},
      {"S", 255, 200, 50},  {"P", 255, 165, 0},   {"CL", 0, 255, 0},    {"BR", 165, 42, 42},
      {"ZN", 165, 42, 42},  {"NA", 0, 0, 255},    {"FE", 255, 165, 0},  {"F", 255, 165, 0},
      {"MG", 42, 128, 42},  {"CA", 128, 128, 128}, {"UNKNOWN", 255, 20, 147},
  };
  for (const Entry& e : kColours)
    colourList[e.element] = {e.red / 255.0f, e.green / 255.0f, e.blue / 255.0f};
}

void DataTables::create_VanDerWaals_AtomicRadii() {
  struct Entry {
    const char* element;
    float radius;  // scene units, probe not included
  };
  static const Entry kRadii[] = {
      {"AG", 17.2f}, {"AR", 18.8f}, {"AS", 18.5f}, {"AU", 16.6f}, {"BR", 18.5f},
      {"C", 17.0f},  {"CD", 15.8f}, {"CL", 17.5f}, {"CU", 14.0f}, {"F", 14.7f},
      {"FE", 14.7f}, {"NA", 22.7f}, {"NI", 16.3f}, {"GA", 18.7f}, {"H", 12.0f},
      {"HE", 14.0f}, {"HG", 15.5f}, {"I", 19.8f},  {"IN", 19.3f}, {"K", 27.5f},
      {"KR", 20.2f}, {"LI", 18.2f}, {"MG", 17.3f}, {"N", 15.5f},  {"NE", 15.4f},
      {"XE", 21.6f}, {"O", 15.2f},  {"P", 18.0f},  {"PB", 20.2f}, {"PD", 16.3f},
      {"PT", 17.2f}, {"S", 18.0f},  {"SE", 19.0f}, {"SI", 21.0f}, {"SN", 21.7f},
      // the float just below 20.6
      {"TE", std::nextafter(20.6f, 0.0f)},
      {"TL", 19.6f}, {"U", 18.6f},  {"ZN", 13.9f},
  };
  // With the probe at 15.2, carbon gets 15.2 + 17.0 = 32.2; the sum is made in double and narrowed
  // once.
  const double probe = SuperAtom::origHapticRadius;
  for (const Entry& e : kRadii) vdwRadii[e.element] = static_cast<float>(probe + e.radius);
}
