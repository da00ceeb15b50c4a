#pragma once
// Per-element display colour and contact radius, looked up by the PDB reader
// for every atom by its upper-case element symbol.
#include <map>
#include <string>
#include <vector>

class DataTables {
 public:
  // The radii include the probe radius in force now.
  DataTables();
  virtual ~DataTables();

  // Element to CPK colour (red, green, blue in 0..1).
  std::map<std::string, std::vector<float>> getColourList() const;
  // Element to van der Waals radius plus probe radius, in scene units.
  std::map<std::string, float> getVDWRadii() const;
  // The same tables without a copy, for lookups atom by atom.
  const std::map<std::string, std::vector<float>>& colourTable() const { return colourList; }
  const std::map<std::string, float>& radiusTable() const { return vdwRadii; }

 private:
  void create_CPK_ColourList();
  void create_VanDerWaals_AtomicRadii();

  std::map<std::string, std::vector<float>> colourList;
  std::map<std::string, float> vdwRadii;
};
