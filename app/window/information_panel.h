#pragma once
// The text of the "Current Information" panels and the "Applied Forces"
// list: runs in the panels' fonts, the units' raised and lowered parts set
// off from the line by the panels' own offsets.
#include <QString>
#include <string>

class QTextEdit;

namespace QZR {

enum class Run { Normal, Sub, Sup };

// Clears the box, then appends runs: normal runs 9.75 pt, sub- and
// superscripts 6.75 pt, lowered 5 and raised 8 pixels.
class PanelWriter {
 public:
  explicit PanelWriter(QTextEdit* box);
  PanelWriter& add(const QString& text, Run run = Run::Normal, bool bold = false);

 private:
  QTextEdit* box_;
  // The fonts' measures in this box, the same for every run: the height of
  // a plain and a bold line, and how far a raised run reaches above the
  // line's text and a lowered one below it.
  double lineHeight_[2];
  double reachAbove_;
  double reachBelow_;
  // For the next line, under a lowered run of the last.
  double roomForLineBelow_ = 0.0;
};

// The lines of a "Current Information" panel; without a touched atom the
// residue is empty and both forces read 0.
struct PanelValues {
  bool touched = false;
  QString residue;
  QString hapticForce = QStringLiteral("0");
  QString scaledForce = QStringLiteral("0");
  bool bold = false;
};

void writePanel(QTextEdit* box, const PanelValues& v, float Rc, double finalM, double N, const std::string& flucPerc);

// Makes the box large enough for its widest and tallest text, without
// wrapping or scrolling, in the fonts it is drawn with.
void fitPanelToText(QTextEdit* box);

}  // namespace QZR
