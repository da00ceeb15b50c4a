#pragma once
// The keywords of the help come from its index page: every link there is a
// keyword (the link text) and the page it leads to (the link target).
#include <QString>

namespace QZR {

// The target of the keyword in the index page's HTML, matched without regard
// to case or surrounding blanks; failing an exact match, the first keyword
// that starts with the text. Empty when nothing matches.
QString findKeywordTarget(const QString& indexHtml, const QString& keyword);

}  // namespace QZR
