// Node colours for the colouring panel: hues per chain, a rainbow along each
// chain, or a chosen colour for the nodes of a chain, residue name or
// residue number. The hues go through the glyphs' integer colour conversion.
#include <boost/algorithm/string/trim.hpp>

#include <algorithm>
#include <functional>

#include "glyphs/atom_glyphs.h"
#include "molecule/atom.h"
#include "network/model/elastic_network_model.h"
#include "platform/console/console.h"

namespace {

constexpr int kSaturation = 255;
constexpr int kValue = 200;
constexpr int kFirstHue = 240;

using boost::algorithm::trim_copy;

// Dividing by 255.0 turns the integer channels into the fractions that glColor expects: 200
// becomes about 0.784.
Vector3d hueColour(int hue) {
  int r = 0, g = 0, b = 0;
  ElasticNetworkModel::HSVtoRGB(r, g, b, hue, kSaturation, kValue);
  return Vector3d(static_cast<float>(r / 255.0), static_cast<float>(g / 255.0), static_cast<float>(b / 255.0));
}

// Blanks around either side are ignored, but case counts: "ALA " matches "ALA" and not "ala".
bool listed(const std::vector<std::string>& list, const std::string& text) {
  const std::string wanted = trim_copy(text);
  return std::any_of(list.begin(), list.end(), [&](const std::string& entry) { return trim_copy(entry) == wanted; });
}

}  // namespace

void ElasticNetworkModel::HSVtoRGB(int& r, int& g, int& b, int h, int s, int v) {
  AtomGlyphs::HSVtoRGB(&r, &g, &b, h, s, v);
}

// Spreads the hues evenly from 240 downwards, in the order of chainIDs. Three chains give a step
// of 80 and the hues 240, 160 and 80. The division is whole-number, so seven chains step by 34.
// With one chain or none, every node takes the first hue.
void ElasticNetworkModel::generateColourList() {
  const int chains = static_cast<int>(chainIDs.size());
  if (chains <= 1) {
    setBBColour(hueColour(kFirstHue));
    return;
  }
  const int step = kFirstHue / chains;
  int hue = kFirstHue;
  for (const std::string& id : chainIDs) {
    const Vector3d colour = hueColour(hue);
    for (Atom* node : nodes)
      if (node != nullptr && node->chainID == id) node->residueColour = colour;
    hue -= step;
  }
}

void ElasticNetworkModel::generateColourListOverSeq() {
  if (chainIDs.empty() || amountOfAtoms == 0) return;
  // The step comes from the average chain length: 300 nodes in 3 chains give 240 / 100 = 2.4, so a
  // chain of 100 nodes runs from 240 down to 2. The guard above keeps both divisors from being
  // zero.
  const double step = kFirstHue / (static_cast<double>(amountOfAtoms) / static_cast<double>(chainIDs.size()));
  for (const std::string& id : chainIDs) {
    // Kept as a double and cut to a whole number only for the conversion, so the fractions of the
    // step are not lost from node to node. Each chain starts again at the first hue.
    double hue = kFirstHue;
    for (Atom* node : nodes) {
      if (node == nullptr || node->chainID != id) continue;
      node->residueColour = hueColour(static_cast<int>(hue));
      hue -= step;
    }
  }
}

namespace {

// Every node that matches takes the colour, with the console line for each.
void colourMatching(const std::vector<Atom*>& nodes, const std::function<bool(const Atom&)>& matches,
                    const Vector3d& colour, const char* line) {
  for (Atom* node : nodes) {
    if (node == nullptr || !matches(*node)) continue;
    node->residueColour = colour;
    // A null line colours without logging, as addChainID() does.
    if (line != nullptr) console::line() << line;
  }
}

constexpr const char* kByName = "setting colour";
constexpr const char* kByNumber = "setting colour from seqNum";

}  // namespace

// The chain is compared exactly, blanks included, whereas addResidueChain() and addSeqChain() trim
// both sides.
void ElasticNetworkModel::addChainID(std::string chain, Vector3d colour) {
  colourMatching(nodes, [&](const Atom& n) { return n.chainID == chain; }, colour, nullptr);
}

void ElasticNetworkModel::addResidue(std::string name, Vector3d colour) {
  const std::string wanted = trim_copy(name);
  colourMatching(nodes, [&](const Atom& n) { return trim_copy(n.resName) == wanted; }, colour, kByName);
}

// Residue numbers are compared as text, so "10" does not match "010". Nodes with this number are
// coloured in every chain; addSeqChain() limits the match to one.
void ElasticNetworkModel::addSeqNum(std::string number, Vector3d colour) {
  const std::string wanted = trim_copy(number);
  colourMatching(nodes, [&](const Atom& n) { return trim_copy(n.resSeq) == wanted; }, colour, kByNumber);
}

void ElasticNetworkModel::addResidueChain(std::string name, std::string chain, Vector3d colour) {
  const std::string wantedName = trim_copy(name);
  const std::string wantedChain = trim_copy(chain);
  colourMatching(
      nodes, [&](const Atom& n) { return trim_copy(n.resName) == wantedName && trim_copy(n.chainID) == wantedChain; },
      colour, kByName);
}

void ElasticNetworkModel::addSeqChain(std::string number, std::string chain, Vector3d colour) {
  const std::string wantedNumber = trim_copy(number);
  const std::string wantedChain = trim_copy(chain);
  colourMatching(
      nodes, [&](const Atom& n) { return trim_copy(n.resSeq) == wantedNumber && trim_copy(n.chainID) == wantedChain; },
      colour, kByNumber);
}

// The three searches look in the model's own lists and not at the nodes, and they change no
// colour.
bool ElasticNetworkModel::searchChainID(std::string chain) const { return listed(chainIDs, chain); }
bool ElasticNetworkModel::searchResidue(std::string name) const { return listed(residueList, name); }
bool ElasticNetworkModel::searchseqNumList(std::string number) const { return listed(seqNumList, number); }

void ElasticNetworkModel::clearAllResCols() {
  setBBColour(Vector3d(200.0f / 255.0f, 200.0f / 255.0f, 200.0f / 255.0f));
}

// Overwrites whatever the chain, residue or number colouring set before. The deformable backbone
// reads residueColour in each frame, so the change shows at the next one.
void ElasticNetworkModel::setBBColour(Vector3d colour) {
  for (Atom* node : nodes)
    if (node != nullptr) node->residueColour = colour;
}
