#include "mainwindow/dials.h"

#include <QFont>
#include <QPainter>
#include <QtMath>

#include "forms/fonts.h"
#include "mainwindow/face_surface.h"

namespace zarv {

QImage makeDial(Dial kind, qreal dpr) {
    QColor face(Qt::white), marks(Qt::black), rim(128, 128, 128), word(96, 96, 96);
    switch (kind) {
        case Dial::PaleYellow:
            face = QColor(255, 255, 204);
            rim = QColor(160, 140, 60);
            word = QColor(120, 100, 40);
            break;
        case Dial::Black:
            face = Qt::black;
            marks = QColor(255, 255, 0);
            rim = QColor(255, 255, 0);
            word = QColor(255, 255, 0);
            break;
        default:
            break;
    }
    QImage image(qRound(FaceSurface::kWidth * dpr), qRound(FaceSurface::kHeight * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre = FaceSurface::toPixel(0, 0) + QPointF(0.5, 0.5);
    const qreal radius = 28.5;
    p.setPen(QPen(rim, 1.2));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    // Hour marks; the quarters longer and heavier.
    for (int h = 0; h < 12; ++h) {
        const qreal a = h * M_PI / 6.0;
        const bool quarter = h % 3 == 0;
        const qreal outer = radius - 2.0;
        const qreal inner = outer - (quarter ? 5.0 : 3.0);
        p.setPen(QPen(marks, quarter ? 2.0 : 1.2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(centre + QPointF(std::sin(a) * inner, -std::cos(a) * inner),
                   centre + QPointF(std::sin(a) * outer, -std::cos(a) * outer));
    }

    QFont font = forms::formFont(forms::Face::Arial, 5.25, forms::kBold);  // 7 pixels
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6);
    p.setFont(font);
    p.setPen(word);
    p.drawText(QRectF(centre.x() - 15, centre.y() - 15, 30, 8), Qt::AlignCenter,
               QStringLiteral("ZARV"));

    p.setPen(Qt::NoPen);
    p.setBrush(marks);
    p.drawEllipse(centre, 1.6, 1.6);
    return image;
}

}  // namespace zarv
