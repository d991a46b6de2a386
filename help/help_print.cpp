#include "help/help_print.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QStringList>

#include "core/maker.h"
#include "help/print_layout.h"

namespace zarv {
namespace {

using namespace print_layout;

const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kBlack(0, 0, 0);

// A print position and a current font, as a printer's text cursor: every text item is
// printed at the position and followed by a new line.
class PageWriter {
public:
    PageWriter(QPainter& painter, double devicePerTwip)
        : painter_(painter), scale_(devicePerTwip), font_(kPrintFontFamily) {
        font_.setStyleHint(QFont::SansSerif);
    }

    void setSize(double points) { font_.setPointSizeF(points); }
    void setBold(bool on) { font_.setBold(on); }
    void setItalic(bool on) { font_.setItalic(on); }
    void setColour(const QColor& c) { colour_ = c; }
    void setY(double twips) { y_ = twips; }
    double y() const { return y_; }
    void moveY(double twips) { y_ += twips; }

    // Height of one line in the current font, twips.
    double lineHeight() const { return QFontMetricsF(font_, painter_.device()).height() / scale_; }
    void newLine() { y_ += lineHeight(); }

    void print(double xTwips, const QString& text) {
        painter_.setFont(font_);
        painter_.setPen(colour_);
        const QFontMetricsF fm(font_, painter_.device());
        painter_.drawText(QPointF(xTwips * scale_, y_ * scale_ + fm.ascent()), text);
        newLine();
    }

    // `text` cut into pieces that fit between x and `rightTwips`: at the last blank that
    // fits, or inside a word that is wider than the room on its own.
    QStringList fitInto(double xTwips, double rightTwips, const QString& text) const {
        const QFontMetricsF fm(font_, painter_.device());
        const double room = (rightTwips - xTwips) * scale_;
        QStringList pieces;
        QString rest = text;
        while (fm.horizontalAdvance(rest) > room && rest.size() > 1) {
            int fits = 1;
            while (fits < rest.size() && fm.horizontalAdvance(rest.left(fits + 1)) <= room)
                ++fits;
            const int blank = static_cast<int>(rest.lastIndexOf(QLatin1Char(' '), fits));
            const int cut = blank > 0 ? blank : fits;
            pieces << rest.left(cut);
            rest = rest.mid(cut);
            while (rest.startsWith(QLatin1Char(' ')))
                rest.remove(0, 1);
        }
        pieces << rest;
        return pieces;
    }

    void drawIcon(const QIcon& icon, double x, double y, double w, double h) {
        const QRectF target(x * scale_, y * scale_, w * scale_, h * scale_);
        const int side = static_cast<int>(target.width());
        painter_.drawPixmap(target, icon.pixmap(QSize(side, side)), QRectF());
    }

private:
    QPainter& painter_;
    double scale_;
    QFont font_;
    QColor colour_ = kBlack;
    double y_ = 0;
};

void printFooter(PageWriter& w) {
    const double keptY = w.y();
    w.setColour(kBlue);
    w.setSize(7);
    w.setY(kFooterTop);
    w.print(kBodyLeft, printFooterText());
    w.setColour(kBlack);
    w.setSize(11);
    w.setY(keptY);
}

}  // namespace

QString printFooterText() {
    return QStringLiteral("ZARV 2000 on the web: %1      Enquiries: %2")
        .arg(QString::fromStdString(makerWebAddress("/zarv/")),
             QString::fromLatin1(kMakerEnquiryEmail));
}

QString printHelpTopic(QPrinter& printer, const QString& title, const QString& helpText,
                       const QIcon& icon) {
    printer.setPageOrientation(QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer))
        return QCoreApplication::translate("zarv", "The printer could not be started.");
    PageWriter w(painter, printer.resolution() / 1440.0);

    w.setSize(16);
    w.newLine();

    // Masthead: the icon, "ZARV" and a raised "2000".
    w.setY(40);
    w.setBold(true);
    w.setItalic(true);
    if (!icon.isNull())
        w.drawIcon(icon, 1250, 40, 300, 300);
    w.setY(70);
    w.setColour(kBlue);
    w.setSize(12);
    w.print(1650, QStringLiteral("ZARV"));
    w.setColour(kRed);
    w.setSize(10);
    w.setY(115);
    w.print(2350, QStringLiteral("2000"));

    w.setY(2000);
    w.setColour(kBlue);
    w.setSize(14);
    w.print(1200, QStringLiteral(" ") + title);

    w.setItalic(false);
    w.setColour(kBlack);
    w.setSize(11);
    w.setBold(false);

    // A line too long for the paper (a long address, say) goes on on the next line
    // rather than off the page's right edge.
    const double rightEdge = painter.device()->width() / (printer.resolution() / 1440.0) -
                             kRightMargin;
    const std::vector<help::PrintLine> lines = help::breakForPrinting(helpText.toStdU16String());
    for (const help::PrintLine& line : lines) {
        for (const QString& piece :
             w.fitInto(kBodyLeft, rightEdge, QString::fromStdU16String(line.text))) {
            // A page that is full gets its footer and the body goes on on the next page,
            // so no line is printed over the footer or off the paper.
            if (w.y() + w.lineHeight() > kFooterTop) {
                printFooter(w);
                if (!printer.newPage()) {
                    printer.abort();
                    painter.end();
                    return QCoreApplication::translate("zarv", "The printer could not start a new page.");
                }
                w.setY(kContinuationTop);
            }
            w.print(kBodyLeft, piece);
        }
        if (line.endsParagraph) {
            // Two lines for the paragraph break, less a little so that paragraphs are
            // one empty line apart.
            w.moveY(2 * w.lineHeight() - 220);
        }
    }

    printFooter(w);
    if (!painter.end()) {
        printer.abort();
        return QCoreApplication::translate("zarv", "The page could not be sent to the printer.");
    }
    return {};
}

}  // namespace zarv
