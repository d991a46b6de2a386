// Printing one help topic on a page device, laid out as ZARV's printed help pages are.
#pragma once

#include <QIcon>
#include <QString>

class QPrinter;

namespace zarv {

// Positions on the printed page, twips from the top left of the printable area.
namespace print_layout {
inline constexpr int kBodyLeft = 1300;
inline constexpr int kFooterTop = 13500;
// Where the body goes on after a page break.
inline constexpr int kContinuationTop = 1000;
// The least room kept between the body and the right edge of the printable area.
inline constexpr int kRightMargin = 100;
}  // namespace print_layout

// The font face of the printout (Liberation Sans stands in for it where Arial is
// missing).
inline const QString kPrintFontFamily = QStringLiteral("Arial");

// The line at the foot of every printed page: the maker's web site and enquiry address.
QString printFooterText();

// Prints the topic titled `title` whose help text box holds `helpText` (paragraphs
// separated by CR LF CR LF) on `printer`, with `icon` beside the masthead. The page is
// sent when printing ends. Returns an empty text on success, otherwise the description
// of the failure; the job is then abandoned.
QString printHelpTopic(QPrinter& printer, const QString& title, const QString& helpText,
                       const QIcon& icon);

}  // namespace zarv
