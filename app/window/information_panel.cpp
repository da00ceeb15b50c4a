#include "app/window/information_panel.h"

#include <QFontMetricsF>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <algorithm>
#include <cmath>
#include <memory>

#include "app/window/general_number.h"
#include "app/window/window_fonts.h"

namespace QZR {
namespace {

constexpr double kNormalPoints = 9.75;
constexpr double kSmallPoints = 6.75;
// The character offsets of the small runs, in pixels.
constexpr double kSubOffset = -5.0;
constexpr double kSupOffset = 8.0;
constexpr double kMargin = 2.0;

// Makes the block at least `height` high; Qt puts the room above its text.
void makeRoom(QTextBlock block, double height) {
  if (!block.isValid() || block.blockFormat().lineHeight() >= height) return;
  QTextBlockFormat room;
  room.setLineHeight(height, QTextBlockFormat::MinimumHeight);
  QTextCursor(block).mergeBlockFormat(room);
}

}  // namespace

PanelWriter::PanelWriter(QTextEdit* box) : box_(box) {
  box->clear();
  for (bool bold : {false, true}) lineHeight_[bold] = QFontMetricsF(windowFont(kNormalPoints, bold), box).height();
  const QFontMetricsF normal(windowFont(kNormalPoints, true), box);
  const QFontMetricsF small(windowFont(kSmallPoints, true), box);
  reachAbove_ = std::max(0.0, kSupOffset + small.ascent() - normal.ascent());
  reachBelow_ = std::max(0.0, -kSubOffset + small.descent() - normal.descent());
}

// Qt's own sub- and superscript would shrink the small font by a third once
// more; the small runs are moved off the baseline instead, by a share of
// their own height. A raised run gets room in its own line, a lowered one
// in the line after it, so that neither runs into the text around it.
PanelWriter& PanelWriter::add(const QString& text, Run run, bool bold) {
  const QFont font = windowFont(run == Run::Normal ? kNormalPoints : kSmallPoints, bold);
  const double line = lineHeight_[bold];
  QTextCharFormat format;
  format.setFont(font);
  QTextCursor cursor(box_->document());
  cursor.movePosition(QTextCursor::End);
  if (run != Run::Normal) {
    const double offset = run == Run::Sub ? kSubOffset : kSupOffset;
    format.setBaselineOffset(100.0 * offset / QFontMetricsF(font, box_).height());
    if (run == Run::Sup) makeRoom(cursor.block(), std::ceil(line + reachAbove_));
    if (run == Run::Sub) roomForLineBelow_ = std::max(roomForLineBelow_, std::ceil(line + reachBelow_));
  }
  const QTextBlock before = cursor.block();
  cursor.insertText(text, format);
  // A new line would take over the room made for the line it was split off.
  for (QTextBlock made = before.next(); made.isValid(); made = made.next()) {
    QTextCursor(made).setBlockFormat(QTextBlockFormat());
    makeRoom(made, roomForLineBelow_);
    roomForLineBelow_ = 0.0;
  }
  return *this;
}

void writePanel(QTextEdit* box, const PanelValues& v, float Rc, double finalM, double N, const std::string& flucPerc) {
  PanelWriter w(box);
  w.add(QStringLiteral("R")).add(QStringLiteral("C "), Run::Sub).add(QStringLiteral(": ") + generalNumber(Rc) + "\n");
  w.add(QStringLiteral("Contacted Residue:") + (v.touched ? QStringLiteral(" ") + v.residue : QString()) + "\n");
  w.add(QStringLiteral("Haptic Force Applied: ") + v.hapticForce + QStringLiteral(" N \n"), Run::Normal, v.bold);
  w.add(QStringLiteral("Scaled Force Applied: ") + v.scaledForce + QStringLiteral(" kcal mol"), Run::Normal, v.bold);
  w.add(QStringLiteral("-1"), Run::Sup, v.bold).add(QStringLiteral("Å"), Run::Normal, v.bold);
  w.add(QStringLiteral("-1"), Run::Sup, v.bold).add(QStringLiteral("\n"));
  w.add(QStringLiteral("Atomic Scaling Factor (S")).add(QStringLiteral("atom "), Run::Sub);
  w.add(QStringLiteral("): ") + generalNumber(finalM) + QStringLiteral(" * 10")).add(generalNumber(N), Run::Sup);
  w.add(QStringLiteral("\n"));
  w.add(QStringLiteral("Fluctuation Percentage:") + QString::fromStdString(flucPerc) + QStringLiteral("%"));
}

void fitPanelToText(QTextEdit* box) {
  box->document()->setDocumentMargin(kMargin);
  const QString text = box->toPlainText();
  // The widest values the panel writes: a force at the limit, in bold.
  PanelValues widest;
  widest.touched = true;
  widest.residue = QStringLiteral("GLY 9999 W");
  widest.hapticForce = QStringLiteral("19.999");
  widest.scaledForce = QStringLiteral("99.999");
  widest.bold = true;
  writePanel(box, widest, 99.9f, 9.999, -18, "99.999");
  // Measured unwrapped, whatever width the box has now.
  const std::unique_ptr<QTextDocument> unwrapped(box->document()->clone());
  unwrapped->setTextWidth(-1);
  const int frame = 2 * box->frameWidth();
  box->setMinimumSize(static_cast<int>(std::ceil(unwrapped->idealWidth())) + frame,
                      static_cast<int>(std::ceil(unwrapped->size().height())) + frame);
  box->setPlainText(text);
}

}  // namespace QZR
