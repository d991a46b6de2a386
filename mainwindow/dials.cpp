/*
 * Draws the clock dial and the program icon with QPainter, and loads a user's own dial picture
 * from a folder. The dial is drawn in logical pixels on an image that carries its device pixel
 * ratio, while the icon scales the same proportions by a factor of its own and leaves out detail
 * at small sizes. The three functions share no state, and each hands back a finished QImage.
 */
#include "mainwindow/dials.h"

#include <QFont>
#include <QPainter>
#include <QtMath>
#include <algorithm>

#include "forms/fonts.h"
#include "mainwindow/face_surface.h"
#include "ports/own_files.h"

namespace zarv {

QImage makeDial(Dial kind, qreal dpr) {
    // These are the white dial's colours; a kind without a case below keeps them.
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
    // Sizes are rounded to whole device pixels: at a ratio of 1.5, 61 x 59 becomes 92 x 89. The
    // ratio is set before the painter opens, so all that follows is in logical pixels.
    QImage image(qRound(FaceSurface::kWidth * dpr), qRound(FaceSurface::kHeight * dpr),
                 QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);

    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // toPixel gives the middle pixel's corner, (30, 29); the half pixel moves to its middle. With
    // half the rim's pen the circle reaches 28.5 + 0.6 = 29.1 from there, just inside the 29.5
    // available above and below.
    const QPointF centre = FaceSurface::toPixel(0, 0) + QPointF(0.5, 0.5);
    const qreal radius = 28.5;
    p.setPen(QPen(rim, 1.2));
    p.setBrush(face);
    p.drawEllipse(centre, radius, radius);

    // Hour marks; the quarters longer and heavier.
    for (int h = 0; h < 12; ++h) {
        // Angles run clockwise from twelve: x takes the sine and y the negative cosine, as y grows
        // downwards. So h = 3 points right.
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

QImage makeProgramIcon(int pixels) {
    QImage image(pixels, pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // The dial's own proportions (a radius of 28.5 logical pixels), scaled to the icon; no
    // line thinner than one pixel.
    const qreal s = (pixels / 2.0 - 0.5) / 29.1;
    const auto width = [s](qreal dialPixels) { return std::max(1.0, dialPixels * s); };
    const QPointF centre(pixels / 2.0, pixels / 2.0);
    const qreal radius = 28.5 * s;
    const QColor rim(128, 128, 128), word(96, 96, 96);
    p.setPen(QPen(rim, width(1.2)));
    p.setBrush(Qt::white);
    p.drawEllipse(centre, radius, radius);

    const auto at = [&centre](qreal angle, qreal r) {
        return centre + QPointF(std::sin(angle) * r, -std::cos(angle) * r);
    };
    const bool small = pixels < 32;
    for (int h = 0; h < 12; ++h) {
        const bool quarter = h % 3 == 0;
        // Below 32 pixels only the marks at 12, 3, 6 and 9 are drawn.
        if (small && !quarter)
            continue;
        const qreal outer = radius - 2.0 * s - width(1.2) / 2;
        const qreal inner = outer - (quarter ? 5.0 : 3.0) * s;
        p.setPen(QPen(Qt::black, width(quarter ? 2.0 : 1.2), Qt::SolidLine, Qt::FlatCap));
        // Keeps each mark at least 1.5 pixels long. At 16 pixels s is about 0.26, and a quarter
        // mark would otherwise shrink to 1.3.
        p.drawLine(at(h * M_PI / 6.0, std::min(inner, outer - 1.5)), at(h * M_PI / 6.0, outer));
    }

    if (pixels >= 48) {
        QFont font = forms::formFont(forms::Face::Arial, 5.25, forms::kBold);
        // A size in pixels follows the icon's scale and not the font's point size: at 48 pixels, 7
        // * s is about 5.7 and gives 6.
        font.setPixelSize(qRound(7 * s));
        font.setLetterSpacing(QFont::AbsoluteSpacing, 0.6 * s);
        p.setFont(font);
        p.setPen(word);
        p.drawText(QRectF(centre.x() - 15 * s, centre.y() - 16.5 * s, 30 * s, 8 * s),
                   Qt::AlignCenter, QStringLiteral("ZARV"));
    }

    // Ten past ten, the hour hand short of the lettering.
    p.setPen(QPen(Qt::black, width(2.0), Qt::SolidLine, Qt::RoundCap));
    // Ten past ten puts the hour hand at 305 degrees, a sixth of the way from ten to eleven. Its
    // tip lies about 7.4 * s above the centre, and the lettering's box ends at 8.5 * s.
    p.drawLine(centre, at((10 + 10 / 60.0) * M_PI / 6.0, radius * 0.45));
    p.setPen(QPen(Qt::black, width(small ? 1.4 : 1.6), Qt::SolidLine, Qt::RoundCap));
    // Ten minutes at 6 degrees each, so 60 degrees.
    p.drawLine(centre, at(10 * M_PI / 30.0, radius * 0.8));

    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawEllipse(centre, width(1.6) * 0.9, width(1.6) * 0.9);
    return image;
}

QImage readCustomDial(const std::string& folder, std::string* why) {
    constexpr std::size_t kLimit = 16 * 1024 * 1024;  // bytes read at most
    // The folder and the file name are joined as they stand, with no separator put in between.
    const FileRead file = readRegularFile(folder + kCustomDialFile, kLimit);
    // Stays empty on success, and is then written to `why` as well, so an old message there is
    // cleared. The tests run in order and the picture is decoded only after the first three pass;
    // until then `dial` is null.
    std::string problem;
    QImage dial;
    if (file.status == FileRead::Status::Missing)
        problem = "there is no such file";
    else if (file.status == FileRead::Status::Unreadable)
        problem = "it is not a file that can be read";
    else if (file.size > kLimit)
        problem = "it is larger than 16 MB";
    else if ((dial = QImage::fromData(reinterpret_cast<const uchar*>(file.bytes.data()),
                                      static_cast<int>(file.bytes.size())))
                 .isNull())
        problem = "it is not a picture";
    if (why)
        *why = problem;
    return dial;
}

}  // namespace zarv
