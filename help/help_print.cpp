#include "help/help_print.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>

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
        return QStringLiteral("The printer could not be started.");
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

    const std::vector<help::PrintLine> lines = help::breakForPrinting(helpText.toStdU16String());
    for (const help::PrintLine& line : lines) {
        // A page that is full gets its footer and the body goes on on the next page,
        // so no line is printed over the footer or off the paper.
        if (w.y() + w.lineHeight() > kFooterTop) {
            printFooter(w);
            if (!printer.newPage()) {
                printer.abort();
                painter.end();
                return QStringLiteral("The printer could not start a new page.");
            }
            w.setY(kContinuationTop);
        }
        w.print(kBodyLeft, QString::fromStdU16String(line.text));
        if (line.endsParagraph) {
            // Two lines for the paragraph break, less a little so that paragraphs are
            // one empty line apart.
            w.moveY(2 * w.lineHeight() - 220);
        }
    }

    printFooter(w);
    if (!painter.end()) {
        printer.abort();
        return QStringLiteral("The page could not be sent to the printer.");
    }
    return {};
}

}  // namespace zarv
