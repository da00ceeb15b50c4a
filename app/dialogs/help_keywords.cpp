/*
 * Looks up a keyword by scanning the links of the index page in page order, preferring an exact
 * match to a prefix.
 */
#include "app/dialogs/help_keywords.h"

#include <QRegularExpression>

namespace QZR {

QString findKeywordTarget(const QString& indexHtml, const QString& keyword) {
  const QString wanted = keyword.simplified();
  if (wanted.isEmpty()) return {};
  // Compiled once and reused. It finds only links whose sole attribute is href and whose text
  // contains no nested tags.
  static const QRegularExpression link(QStringLiteral("<a\\s+href=\"([^\"]+)\"\\s*>([^<]+)</a>"),
                                       QRegularExpression::CaseInsensitiveOption);
  QString firstStartingWith;
  for (const QRegularExpressionMatch& match : link.globalMatch(indexHtml)) {
    const QString entry = match.captured(2).simplified();
    // An exact match ends the search even after a prefix was noted: for "mode", a link "Mode" wins
    // over an earlier "Mode shapes".
    if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return match.captured(1);
    if (firstStartingWith.isEmpty() && entry.startsWith(wanted, Qt::CaseInsensitive)) {
      firstStartingWith = match.captured(1);
    }
  }
  return firstStartingWith;
}

}  // namespace QZR
