#include "daylight/mapbackpalette.h"

#include <QMouseEvent>
#include <QPainter>
#include <array>

#include "core/twips.h"
#include "daylight/sea_colour.h"
#include "forms/controls.h"
#include "forms/fonts.h"
#include "forms/layout.h"
#include "forms/mouse.h"
#include "forms/placement.h"
#include "forms/window_rules.h"

namespace zarv {

namespace {

struct SwatchPlace {
    int index, left, top;  // twips
};
constexpr std::array<SwatchPlace, 10> kSwatchPlaces = {{
    {2, 45, 30},
    {3, 375, 30},
    {4, 705, 30},
    {5, 1035, 30},
    {6, 1380, 30},
    {7, 1380, 300},
    {8, 45, 300},
    {9, 1035, 300},
    {10, 705, 300},
    {11, 360, 300},
}};
constexpr int kSwatchWidth = 270, kSwatchHeight = 240;

QString swatchName(int index) {
    return QStringLiteral("Picture1(%1)").arg(index);
}

using forms::Face;
using forms::Kind;
using forms::Layout;
using forms::Look;


}  // namespace

MapBackPalette::MapBackPalette(AppContext& context, Platform& platform, TwipsPoint mapPlace,
                               std::function<void(int)> chosen)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("mapbackpalette"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    setCursor(Qt::PointingHandCursor);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Dark));  // button shadow
    setPalette(pal);

    buildControls(context);

    // Load.
    forms::applyLoadRules(this, context, platform);
    follow(mapPlace);
}

void MapBackPalette::follow(TwipsPoint mapPlace) {
    const TwipsPoint place = palettePlace(mapPlace);
    move(forms::whollyOnScreen(QRect(QPoint(toPixels(place.left), toPixels(place.top)), size())));
}

void MapBackPalette::buildSwatches() {
    for (const SwatchPlace& s : kSwatchPlaces) {
        const std::string name = swatchName(s.index).toStdString();
        const Look sea{Face::MsSansSerif, 0, forms::kPlain, QColor(),
                       seaQColor(swatchColour(s.index))};
        QWidget* swatch = forms::buildControl(this, {Kind::SunkenPanel,
                                                     name.c_str(),
                                                     nullptr,
                                                     {s.left, s.top, kSwatchWidth, kSwatchHeight},
                                                     nullptr,
                                                     &sea,
                                                     nullptr,
                                                     forms::kNoFlags});
        forms::reportMouse(swatch).onClick = [this, index = s.index](MouseButton b) {
            if (b == MouseButton::Left)
                swatchClicked(index);
        };
    }
}

void MapBackPalette::buildControls(AppContext& context) {
    buildSwatches();
    // The label goes under the swatches, inside the window (735 twips high), so no letter is
    // cut; in the window text colour: the 3-D light on the shadow grey cannot be read (1.4:1).
    const Look labelLook{Face::SmallFonts, 6.75,
                         forms::kPlain,    palette().color(QPalette::WindowText),
                         QColor(),         Qt::AlignCenter};
    // clang-format off
    const Layout layout(this, {
        forms::helpIconRow("HelpImg", nullptr, {1720, 200, 240, 240}, QT_TRANSLATE_NOOP("zarv", "Get Help"), context, [] { return std::string("Daylight Map"); }),
        {Kind::ClickLabel, "Label1", nullptr, {60, 540, 1920, 195}, QT_TRANSLATE_NOOP("zarv", "select background"), &labelLook, nullptr, forms::kShrinkToFit},
    });
    // clang-format on
    auto* help = layout.get<forms::HelpIcon>("HelpImg");
    help->onClick = [this, ask = help->onClick](MouseButton b) {
        if (b == MouseButton::Middle)
            return;
        if (ask)
            ask(b);
        close();
    };
    layout.get<forms::ClickLabel>("Label1")->onClick = [this](MouseButton b) {
        if (b == MouseButton::Left)
            close();
    };
}

QWidget* MapBackPalette::swatch(int index) const {
    return findChild<QWidget*>(swatchName(index));
}

void MapBackPalette::swatchClicked(int index) {
    if (chosen_)
        chosen_(index);
    hide();
    close();
}

void MapBackPalette::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the palette's own background closes it without a change.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        close();
}

void MapBackPalette::paintEvent(QPaintEvent*) {
    // The fixed dialog border: raised, two pixels.
    QPainter p(this);
    const QRect r = rect().adjusted(0, 0, -1, -1);
    p.setPen(palette().color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(palette().color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
}

}  // namespace zarv
