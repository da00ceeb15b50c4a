#pragma once
// "Add Residue" of the colouring panel, apart from its widgets: the search
// grammar (residue_search.h) carried out against the model through the
// view's colouring calls, with the colour dialog and the "Highlighted
// Residues" log supplied by the window. After it the window puts both
// prompts back, whatever the search did.
#include <optional>
#include <string>
#include <vector>

#include "math/vector3d.h"

namespace QZR {

// The colouring calls of the view's facade, as the search uses them.
class ResidueColouring {
 public:
  virtual ~ResidueColouring() = default;
  virtual bool findResidue(const std::string& name) = 0;
  virtual bool findSeqNum(const std::string& number) = 0;
  virtual bool findChainID(const std::string& chain) = 0;
  virtual void addResidue(const std::string& name, Vector3d colour) = 0;
  virtual void addSeqNum(const std::string& number, Vector3d colour) = 0;
  virtual void addResChainID(const std::string& name, const std::string& chain, Vector3d colour) = 0;
  virtual void addSeqChainID(const std::string& number, const std::string& chain, Vector3d colour) = 0;
  virtual void addEntireChain(const std::string& chain, Vector3d colour) = 0;
  virtual void setBBColour(Vector3d colour) = 0;
};

// Any view whose facade offers those calls under those names.
template <typename View>
class ViewResidueColouring final : public ResidueColouring {
 public:
  explicit ViewResidueColouring(View& view) : view_(view) {}
  bool findResidue(const std::string& name) override { return view_.findResidue(name); }
  bool findSeqNum(const std::string& number) override { return view_.findSeqNum(number); }
  bool findChainID(const std::string& chain) override { return view_.findChainID(chain); }
  void addResidue(const std::string& name, Vector3d colour) override { view_.addResidue(name, colour); }
  void addSeqNum(const std::string& number, Vector3d colour) override { view_.addSeqNum(number, colour); }
  void addResChainID(const std::string& name, const std::string& chain, Vector3d colour) override {
    view_.addResChainID(name, chain, colour);
  }
  void addSeqChainID(const std::string& number, const std::string& chain, Vector3d colour) override {
    view_.addSeqChainID(number, chain, colour);
  }
  void addEntireChain(const std::string& chain, Vector3d colour) override { view_.addEntireChain(chain, colour); }
  void setBBColour(Vector3d colour) override { view_.setBBColour(colour); }

 private:
  View& view_;
};

// A colour as the colour dialog gives it, 0 to 255 per channel.
struct DialogColour {
  int red = 0;
  int green = 0;
  int blue = 0;
};

// The window's side of the panel.
class ColouringPanel {
 public:
  virtual ~ColouringPanel() = default;
  // The colour dialog, modal: the colour chosen with OK, else nothing.
  virtual std::optional<DialogColour> chooseColour() = 0;
  // Appended directly after the log's text, with no line end.
  virtual void appendToLog(const std::string& entry) = 0;
};

// residueNumbers: the molecule's residue numbers (the model's seqNumList),
// to which a range is cut.
void performResidueSearch(const std::string& residueText, const std::string& chainText,
                          const std::vector<std::string>& residueNumbers, ResidueColouring& model,
                          ColouringPanel& panel);

}  // namespace QZR
