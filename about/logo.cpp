/*
 * Paints the logo with QPainter into a transparent image, taking nearly all sizes from the height
 * so that the parts keep their proportions. drawLogo makes the image in device pixels, lets the
 * painter work in logical units and turns the axes when upright. paintLogo then draws into a lying
 * box: the dial in a square at the left end, the name, year and swoosh in the width that is left.
 */
#include "about/logo.h"

#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <QtMath>

#include "forms/fonts.h"

namespace zarv {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kOrange(255, 128, 0);
const QColor kRedBrown(192, 64, 0);

// Drawn lying down: width is the long side.
void paintLogo(QPainter& p, qreal w, qreal h) {
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    // The dial, with its hands at ten past ten.
    const qreal r = h / 2 - 1.5;
    const QPointF c(h / 2, h / 2);
    p.setPen(QPen(kNavy, std::max<qreal>(1.0, h / 24)));
    p.setBrush(Qt::white);
    p.drawEllipse(c, r, r);
    for (int i = 0; i < 12; ++i) {
        // Angles run clockwise from twelve, and y grows downwards, hence sine for x and negated
        // cosine for y: i = 3 gives 90 degrees, the mark at the right.
        const qreal a = i * M_PI / 6;
        const qreal outer = r - h / 18, inner = outer - (i % 3 == 0 ? h / 8 : h / 14);
        p.setPen(QPen(Qt::black, i % 3 == 0 ? h / 20 : h / 36, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   c + QPointF(std::sin(a) * outer, -std::cos(a) * outer));
    }
    auto hand = [&](qreal degrees, qreal length, qreal width, const QColor& colour) {
        const qreal a = qDegreesToRadians(degrees);
        p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(c, c + QPointF(std::sin(a) * length, -std::cos(a) * length));
    };
    hand(305, r * 0.55, h / 14, kNavy);  // hour
    hand(48, r * 0.82, h / 18, kNavy);   // minute
    hand(160, r * 0.85, std::max<qreal>(0.8, h / 40), kOrange);

    // The name, and the year after it.
    const qreal textLeft = h + h / 6;
    QFont name = forms::formFont(forms::Face::Arial, 10, forms::kBold | forms::kItalic);
    name.setPixelSize(std::max(6, qRound(h * 0.78)));
    p.setFont(name);
    p.setPen(kNavy);
    const QRectF nameBox(textLeft, -h * 0.06, w - textLeft, h * 0.9);
    // drawText fills this with the space the name really took, so the year follows it closely
    // whichever font is in use.
    QRectF used;
    p.drawText(nameBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZARV"), &used);

    QFont year = forms::formFont(forms::Face::Arial, 10, forms::kBold);
    year.setPixelSize(std::max(5, qRound(h * 0.36)));
    p.setFont(year);
    p.setPen(kRedBrown);
    p.drawText(QRectF(used.right() + h / 8, 0, w - used.right(), h * 0.62),
               Qt::AlignLeft | Qt::AlignBottom, QStringLiteral("2000"));

    // A swoosh under the name, running off towards the right edge.
    p.setPen(QPen(kOrange, std::max<qreal>(1.2, h / 14), Qt::SolidLine, Qt::RoundCap));
    const qreal y = h * 0.86;
    QPainterPath swoosh(QPointF(textLeft, y));
    swoosh.quadTo(QPointF((textLeft + w) / 2, y - h * 0.10), QPointF(w - h / 10, y - h * 0.22));
    p.setBrush(Qt::NoBrush);
    p.drawPath(swoosh);
}

}  // namespace

QImage drawLogo(QSize logicalSize, qreal dpr, bool upright) {
    QImage image(qRound(logicalSize.width() * dpr), qRound(logicalSize.height() * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    // A new QImage holds undefined pixels, so it must be cleared before anything is drawn.
    image.fill(Qt::transparent);
    QPainter p(&image);
    if (upright) {
        // Lying down, then turned a quarter anticlockwise about the picture.
        p.translate(0, logicalSize.height());
        // Together with the shift, this sends (x, y) to (y, height - x). In a picture 20 wide and
        // 100 high, the drawing's left end goes to the bottom, y = 100, and its right end, x =
        // 100, to the top. The sides are therefore swapped in the call below.
        p.rotate(-90);
        paintLogo(p, logicalSize.height(), logicalSize.width());
    } else {
        paintLogo(p, logicalSize.width(), logicalSize.height());
    }
    return image;
}

}  // namespace zarv
