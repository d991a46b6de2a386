#include "daylight/sunlight_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include "core/twips.h"
#include "daylight/mapbackpalette.h"
#include "daylight/sea_colour.h"
#include "forms/controls.h"
#include "forms/fonts.h"
#include "forms/layout.h"
#include "forms/mouse.h"
#include "forms/placement.h"
#include "forms/window_rules.h"

// The pictures are compiled into a library; naming their resource here keeps the linker
// from dropping it.
static void loadDaylightPictures() {
    Q_INIT_RESOURCE(daylight);
}

namespace zarv {

namespace {

QPointer<SunlightFrm> openWindow;

// The inside of Picture1: the sea colour with the world map over it, and the night
// picture as a child that the map's edges clip.
class MapArea : public QWidget {
public:
    explicit MapArea(QWidget* parent) : QWidget(parent) {
        loadDaylightPictures();
        map_.load(QStringLiteral(":/daylight/world_map.png"));
    }
    void setSea(const QColor& sea) {
        if (sea == sea_)
            return;
        sea_ = sea;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), sea_);
        p.drawPixmap(0, 0, map_);
    }

private:
    QColor sea_ = seaQColor(kDesignSeaColour);
    QPixmap map_;
};

using forms::Face;
using forms::Kind;
using forms::Layout;
using forms::Look;

QWidget* mapArea(QWidget* parent) {
    return new MapArea(parent);
}

}  // namespace

SunlightFrm::SunlightFrm(AppContext& context, Platform& platform, SunlightLinks links)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      links_(std::move(links)),
      logic_(
          context, [this](const std::string& file) { forms::playSound(context_, platform_, file); },
          [this] { return platform_.zones ? platform_.zones->utcNow() : std::int64_t{0}; }) {
    setObjectName(QStringLiteral("SunlightFrm"));
    forms::refuseMinimise(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QCoreApplication::translate("zarv", "Daylight Map"));
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));

    buildControls();

    // Moves over the window itself close the pop-up menu too.
    setMouseTracking(true);
    installEventFilter(this);

    timer_.setInterval(Sunlight::kTickMs);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });

    // The window is activated again when the user comes back to it from another of the
    // program's windows (not from another program).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle())
            needsActivation_ = true;
    });
}

void SunlightFrm::buildControls() {
    const Look arrowsLook{Face::SmallFonts, 0,
                          forms::kPlain,    palette().color(QPalette::Dark),
                          QColor(),         Qt::AlignHCenter | Qt::AlignTop};
    // The label first: Picture1 overlaps its top and is drawn over it. Inside Picture1's
    // sunken border: the sea and the map, and over the whole map the night (black where it
    // is night, scattered black in the twilight, clear by day).
    // clang-format off
    const Layout layout(this, {
        {Kind::ClickLabel, "msglbl", nullptr, {2655, 1340, 345, 315}, "<<<< ", &arrowsLook, QT_TRANSLATE_NOOP("zarv", "daylight and darkness advance westward.")},
        {Kind::SunkenPanel, "Picture1", nullptr, {20, 15, 2985, 1365}},
        {Kind::Custom, "Picture1Inside", "Picture1", {30, 30, 2925, 1305}, nullptr, nullptr, nullptr, forms::kNoFlags, mapArea},
        {Kind::Picture, "NightOverlay", "Picture1Inside", {0, 0, toTwips(NightPicture::kWidth), toTwips(NightPicture::kHeight)}},
    });
    // clang-format on
    msglbl_ = layout.get<forms::ClickLabel>("msglbl");
    picture_ = layout.get("Picture1");
    // Only the arrows' lower part shows under the map: drawn crisp, as the bitmap face it
    // stands for would be, rather than smudged by smoothing.
    QFont arrows = forms::formFont(Face::SmallFonts, 6.75);
    arrows.setStyleStrategy(QFont::NoAntialias);
    msglbl_->setFont(arrows);
    msglbl_->onDoubleClick = [this](MouseButton) { openPalette(); };
    auto* overlay = layout.get<forms::PictureControl>("NightOverlay");
    overlay->onPress = [this](MouseButton button) {
        if (button == MouseButton::Right)
            openPalette();
        if (logic_.refresh())
            render();
    };
    overlay->onMove = [this](Qt::MouseButtons) { closePopupMenu(); };
    nightOverlay_ = overlay;
}

SunlightFrm* SunlightFrm::instance() {
    return openWindow.data();
}

SunlightFrm* SunlightFrm::open(AppContext& context, Platform& platform, SunlightLinks links) {
    if (!openWindow) {
        openWindow = new SunlightFrm(context, platform, std::move(links));
        openWindow->load();
    }
    SunlightFrm* w = openWindow.data();
    w->needsActivation_ = true;
    w->showNormal();
    forms::raiseAndActivate(w);
    // Loading goes on with the activation steps at once; a window already active gets no
    // activation event either.
    if (w->needsActivation_)
        w->activated();
    return w;
}

void SunlightFrm::load() {
    TwipsSize screen{kClientWidthTwips, kClientHeightTwips};
    if (const QScreen* s = QGuiApplication::primaryScreen())
        screen = {toTwips(s->virtualSize().width()), toTwips(s->virtualSize().height())};
    const TwipsPoint clock = links_.clockWindowPlace ? links_.clockWindowPlace() : TwipsPoint{};
    // The rule weighs the window's outer design size.
    const TwipsPoint place = logic_.load(screen, Sunlight::kDesignSize, clock);
    // The logic has played the opening sound.
    forms::applyLoadRules(this, context_, platform_, {std::string(), true});
    move(toPixels(place.left), toPixels(place.top));
    loaded_ = true;
    render();
    timer_.start();
}

void SunlightFrm::activated() {
    needsActivation_ = false;
    logic_.activate();
    render();
    closePopupMenu();
}

void SunlightFrm::tick() {
    if (logic_.tick())
        render();
}

QImage nightImage(const NightPicture& night) {
    QImage image(NightPicture::kWidth, NightPicture::kHeight, QImage::Format_ARGB32);
    const QRgb black = qRgba(0, 0, 0, 255);
    for (int y = 0; y < NightPicture::kHeight; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < NightPicture::kWidth; ++x)
            line[x] = night.black(x, y) ? black : 0;
    }
    return image;
}

void SunlightFrm::render() {
    const SunlightView& v = logic_.view();
    if (!shownNight_.looksLike(v.night) || !nightShown_) {
        shownNight_ = v.night;
        nightShown_ = true;
        static_cast<forms::PictureControl*>(nightOverlay_)
            ->setPicture(QPixmap::fromImage(nightImage(v.night)));
    }
    static_cast<MapArea*>(nightOverlay_->parentWidget())->setSea(seaQColor(v.seaColour));
}

MapBackPalette* SunlightFrm::openPalette() {
    if (!palette_) {
        palette_ = new MapBackPalette(context_, platform_, placeTwips(),
                                      [this](int index) { swatchChosen(index); });
    }
    forms::bringToFront(palette_);
    return palette_.data();
}

void SunlightFrm::swatchChosen(int index) {
    logic_.swatchChosen(index);
    render();
}

void SunlightFrm::closePopupMenu() {
    if (links_.closePopupMenu)
        links_.closePopupMenu();
}

TwipsPoint SunlightFrm::placeTwips() const {
    return {toTwips(x()), toTwips(y())};
}

bool SunlightFrm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && needsActivation_ && loaded_)
        activated();
    return QWidget::event(event);
}

bool SunlightFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == this && event->type() == QEvent::MouseMove)
        closePopupMenu();
    return QWidget::eventFilter(watched, event);
}

void SunlightFrm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    if (loaded_ && isVisible())
        logic_.moved(placeTwips());
    // The palette belongs to the map: it is not left behind when the map is moved.
    if (palette_)
        palette_->follow(placeTwips());
}

void SunlightFrm::closeEvent(QCloseEvent* event) {
    timer_.stop();
    logic_.closed(placeTwips());
    if (palette_)
        palette_->close();
    if (openWindow == this)
        openWindow = nullptr;
    event->accept();
}

}  // namespace zarv
