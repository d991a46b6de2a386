#include "zones/set_time_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QWindow>
#include <algorithm>

#include "core/face_style.h"
#include "core/twips.h"
#include "forms/access.h"
#include "forms/forms.h"
#include "zones/map_places.h"
#include "zones/zone_map.h"

namespace zarv {

using forms::ClickLabel;
using forms::Face;
using forms::kBold;
using forms::kBoxed;
using forms::kFillBackground;
using forms::kHidden;
using forms::Kind;
using forms::kNoFlags;
using forms::kPlain;
using forms::kShrinkToFit;
using forms::kWordWrap;
using forms::Layout;
using forms::Look;

// The DST text: read-only, reporting a click once the caret has moved.
class DstTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        QPlainTextEdit::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && onClick)
            onClick();
    }
};

// The map's scroll bar runs from 1515 at its left end down to -6000 at its right end.
// The style puts the arrow that raises the value on the right whatever the direction,
// so a press on an arrow button steps toward that arrow's own end here. Clicked, the
// bar takes the keyboard focus, for its keys.
class MapScrollBar : public QScrollBar {
public:
    explicit MapScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent) {
        setFocusPolicy(Qt::StrongFocus);
        connect(this, &QAbstractSlider::actionTriggered, this, [this](int action) {
            if (!mouseDown_)
                return;
            if (action == SliderSingleStepAdd)
                setSliderPosition(value() - singleStep());
            else if (action == SliderSingleStepSub)
                setSliderPosition(value() + singleStep());
        });
    }

protected:
    void mousePressEvent(QMouseEvent* event) override {
        mouseDown_ = true;
        QScrollBar::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        QScrollBar::mouseReleaseEvent(event);
        mouseDown_ = false;
    }

private:
    bool mouseDown_ = false;
};

namespace {

const QColor kNavy(0, 0, 128);
const QColor kLightBlue(192, 192, 255);
const QColor kDarkNavy(0, 0, 64);
const QColor kLightGrey(192, 192, 192);

QPointer<SetTimeFrm> openWindow;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// The texts that end in the number of the clock edited, as translations know them.
const char* const kNumberedTexts[] = {
    QT_TRANSLATE_NOOP("zarv", "Settings for Clock %1"),
    QT_TRANSLATE_NOOP("zarv", "Save changes to clock %1"),
};

// `text` in the user's language, also where it ends in a clock's number.
QString translated(const std::string& text) {
    const std::size_t blank = text.rfind(' ');
    if (blank != std::string::npos && blank + 1 < text.size() &&
        text.find_first_not_of("0123456789", blank + 1) == std::string::npos) {
        const std::string pattern = text.substr(0, blank + 1) + "%1";
        for (const char* numbered : kNumberedTexts)
            if (pattern == numbered)
                return forms::tr(numbered).arg(q(text.substr(blank + 1)));
    }
    return forms::tr(text);
}

const Qt::Alignment kTopCentre = Qt::AlignHCenter | Qt::AlignTop;
const Look kSmallNavy{Face::SmallFonts, 6.75, kPlain, kNavy, QColor(), kTopCentre};
const Look kMapLook{Face::MsSansSerif, 0, kPlain, Qt::white, Qt::black};
const Look kCaptionLook{Face::MsSansSerif, 9.75, kBold, kNavy, Qt::white};
const Look kZoneLook{Face::SmallFonts, 6.75, kPlain, QColor(0, 96, 0), QColor(), kTopCentre};
// The hour, minute and DST boxes: coloured digits on black.
const Look kGreenBoxLook{Face::MsSansSerif, 9.75,      kBold,
                         QColor(0, 255, 0), Qt::black, Qt::AlignCenter};
const Look kYellowBoxLook{Face::MsSansSerif,   9.75,      kBold,
                          QColor(255, 255, 0), Qt::black, Qt::AlignCenter};
const Look kColonLook{Face::Arial, 11.25, kBold, Qt::black, QColor(), kTopCentre};
const Look kPlacesLook{Face::MsSansSerif, 8.25, kPlain, kNavy, Qt::white};
const Look kGmtTitleLook{Face::MsSansSerif, 9.75,      kBold | forms::kUnderline, kNavy,
                         QColor(),          kTopCentre};
const Look kSearchLook{Face::MsSansSerif, 9.75, kBold, kDarkNavy, kLightBlue};
const Look kInstructionLook{Face::MsSansSerif, 8.25, kPlain, QColor(), QColor(), kTopCentre};
const Look kDstTextLook{Face::Arial, 9.75, kPlain, kDarkNavy, kLightBlue};

QWidget* boxedFrame(QWidget* parent) {
    auto* frame = new QFrame(parent);
    frame->setFrameShape(QFrame::Box);
    frame->setLineWidth(1);
    return frame;
}
QWidget* mapScrollBar(QWidget* parent) {
    return new MapScrollBar(parent);
}
QWidget* dstTextBox(QWidget* parent) {
    return new DstTextBox(parent);
}

// The search button's picture: a magnifying glass.
QPixmap searchPicture(int width, int height) {
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const double r = std::min(width, height) * 0.28;
    const QPointF centre(width * 0.42, height * 0.42);
    p.setPen(QPen(QColor(0, 0, 64), 2.5));
    p.setBrush(QColor(192, 192, 255));
    p.drawEllipse(centre, r, r);
    p.setPen(QPen(QColor(0, 0, 64), 4, Qt::SolidLine, Qt::RoundCap));
    const QPointF handle = centre + QPointF(r * 0.72, r * 0.72);
    p.drawLine(handle, handle + QPointF(r * 0.9, r * 0.9));
    return pixmap;
}

}  // namespace

SetTimeFrm::SetTimeFrm(AppContext& context, Platform& platform, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      logic_(context, [this](const std::string& name) { play(name); }) {
    setObjectName(QStringLiteral("SetTimeFrm"));
    forms::refuseMinimise(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));
    setWindowTitle(QStringLiteral("."));

    buildMap();
    buildRightColumn();
    buildGmtPanel();
    buildDstPanel();

    // The window is activated again when the user comes back to it from another of the
    // program's windows (not from another program).
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* w) {
        if (w && w != windowHandle())
            needsActivation_ = true;
    });

    logic_.setZoneClock(platform_.zones);
    // Load: the sound comes from the logic, with the help topic it prepares.
    logic_.load();
    forms::applyLoadRules(this, context_, platform_, {"", true});
    render();
}

SetTimeFrm* SetTimeFrm::instance() {
    return openWindow.data();
}

SetTimeFrm* SetTimeFrm::openFor(AppContext& context, Platform& platform, char letter,
                                const QString& captionText) {
    if (!openWindow)
        openWindow = new SetTimeFrm(context, platform);
    SetTimeFrm* w = openWindow.data();
    context.run->clockEdit.letter = std::string(1, letter);
    w->logic_.writeCaption(w->captionBox_->maxLength() > 0
                               ? captionText.left(w->captionBox_->maxLength()).toStdString()
                               : captionText.toStdString());
    w->render();
    w->needsActivation_ = true;
    forms::bringToFront(w);
    // Already the active window: no activation event will come.
    if (w->isActiveWindow() && w->needsActivation_)
        w->activated();
    return w;
}

void SetTimeFrm::activated() {
    needsActivation_ = false;
    logic_.activate();
    render();
}

bool SetTimeFrm::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && needsActivation_)
        activated();
    return QWidget::event(event);
}

void SetTimeFrm::closeEvent(QCloseEvent* event) {
    if (logic_.closeRequested()) {
        // Unloaded: the next opening starts a fresh window from its design values.
        if (openWindow == this)
            openWindow = nullptr;
        event->accept();
        return;
    }
    // The DST panel was up: it closes and the clock settings come back.
    event->ignore();
    needsActivation_ = false;
    render();
}

void SetTimeFrm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    auto line = [&p](const QColor& colour, int x1, int y1, int x2, int y2) {
        p.setPen(QPen(colour, 1));
        p.drawLine(toPixels(x1), toPixels(y1), toPixels(x2), toPixels(y2));
    };
    // Frame of the map viewport.
    line(kLightGrey, 1680, 220, 210, 220);  // Line5
    line(kLightGrey, 225, 225, 225, 3000);  // Line4
    // Etched separators: white with black beside it.
    line(Qt::white, 1950, 53, 1950, 4280);    // Line1(1)
    line(Qt::black, 1980, 60, 1980, 4290);    // Line1(0)
    line(Qt::white, 2040, 2160, 5130, 2160);  // Line2(1)
    line(Qt::black, 2040, 2190, 5130, 2190);  // Line2(0)
    line(Qt::white, 2040, 3510, 5130, 3510);  // Line2(2)
    line(Qt::black, 2040, 3540, 5130, 3540);  // Line3
}

void SetTimeFrm::buildMap() {
    const Colour warning = colourSchemeFor(kFalse).warning;  // 0x00BBGGRR
    const Look warningLook{
        Face::SmallFonts, 6.75,
        kPlain,           QColor(warning & 0xFF, (warning >> 8) & 0xFF, (warning >> 16) & 0xFF),
        QColor(),         Qt::AlignHCenter | Qt::AlignTop};
    // In place of the information while the clock's place keeps another offset now: what it
    // keeps (naming the caption the user typed, as plain text), and the button that stores it.
    // clang-format off
    const Layout layout(this, {
        {Kind::Custom, "MapWindow", nullptr, {240, 240, 1455, 2760}, nullptr, &kMapLook, QT_TRANSLATE_NOOP("zarv", "Time Zone Map"), kNoFlags, boxedFrame},
        {Kind::Custom, "HScroll1", nullptr, {230, 3000, 1465, 150}, nullptr, nullptr, nullptr, kNoFlags, mapScrollBar},
        {Kind::ClickLabel, "InfoDisply", nullptr, {240, 3210, 1515, 1125}, nullptr, &kSmallNavy, nullptr, kWordWrap | kShrinkToFit},
        {Kind::ClickLabel, "MendLbl", nullptr, {240, 3180, 1515, 780}, nullptr, &warningLook, nullptr, kWordWrap | kShrinkToFit | kHidden},
        {Kind::Button, "MendBtn", nullptr, {375, 3975, 1245, 285}, QT_TRANSLATE_NOOP("zarv", "&Put Right"), nullptr, QT_TRANSLATE_NOOP("zarv", "set this clock to what its place keeps now and save"), kHidden},
    });
    // clang-format on
    mapWindow_ = layout.get<QFrame>("MapWindow");
    scroll_ = layout.get<MapScrollBar>("HScroll1");
    info_ = layout.get<ClickLabel>("InfoDisply");
    mendLabel_ = layout.get<ClickLabel>("MendLbl");
    mendButton_ = layout.get<QPushButton>("MendBtn");
    setUpMap();
}

void SetTimeFrm::setUpMap() {
    // Only a viewport: the map inside is clipped to the area within the border.
    auto* viewport = new QWidget(mapWindow_);
    viewport->setGeometry(mapWindow_->contentsRect());
    map_ = new ZoneMap(viewport);
    map_->onZone = [this](float offset) { MapClik(offset); };
    map_->onPlace = [this](const MapPlace& place) {
        logic_.mapPlaceClicked(place.zone.zone, place.caption, place.zone.standardMinutes);
        render();
        if (places_->isEnabled())
            places_->setFocus();
    };
    // One picture to screen readers, not the zones laid over it.
    forms::setAccessibleLeaf(map_);
    map_->setAccessibleName(QCoreApplication::translate("zarv::SetTimeFrm", "Time zone map"));
    map_->setAccessibleDescription(QCoreApplication::translate(
        "zarv::SetTimeFrm",
        "A map of the world's time zones; clicking a zone sets the clock's difference from GMT. "
        "From the keyboard the arrow keys move a cursor over the map and Return chooses the "
        "zone under it."));
    // The keyboard cursor stays on the shown part of the map: the map scrolls after it.
    map_->onCursorMoved = [this, viewport](int xTwips) {
        const int width = viewport->width() * kTwipsPerPixel;
        const int margin = 10 * kTwipsPerPixel;
        const int left = scroll_->value();
        if (xTwips + left >= margin && xTwips + left < width - margin)
            return;
        scroll_->setValue(std::clamp(width / 2 - xTwips, kScrollEast, kScrollWest));
    };
    scroll_->setAccessibleName(QCoreApplication::translate("zarv::SetTimeFrm", "Scroll the map"));

    // Values run from 1515 at the left end down to -6000 at the right end.
    scroll_->setRange(kScrollEast, kScrollWest);
    scroll_->setInvertedAppearance(true);
    scroll_->setInvertedControls(true);  // the right key moves the thumb right
    scroll_->setSingleStep(kScrollSmallChange);
    scroll_->setPageStep(kScrollLargeChange);
    scroll_->setValue(kScrollEast);
    scroll_->installEventFilter(this);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        logic_.scrollChanged(value);
        render();
    });
    connect(mendButton_, &QPushButton::clicked, this, [this] {
        logic_.mend();
        render();
    });
}

void SetTimeFrm::buildRightColumn() {
    // clang-format off
    const Layout layout(this, {
        {Kind::ClickLabel, "ItemLabel(0)", nullptr, {2940, 90, 1230, 240}, QT_TRANSLATE_NOOP("zarv", "Clock Caption"), &kSmallNavy, nullptr, kShrinkToFit},
        {Kind::TextBox, "LTxt", nullptr, {2760, 360, 1590, 285}, QT_TRANSLATE_NOOP("zarv", "GMT"), &kCaptionLook, QT_TRANSLATE_NOOP("zarv", "enter caption, max 15 characters. ")},
        // The zone the caption's place follows, or that the clock is not watched.
        {Kind::ClickLabel, "ZoneLbl", nullptr, {2040, 660, 3075, 165}, nullptr, &kZoneLook,
         QT_TRANSLATE_NOOP("zarv", "the time zone ZARV compares this clock with; it warns when the clock shows another time"), kShrinkToFit},
        {Kind::ClickLabel, "ItemLabel(1)", nullptr, {1920, 825, 3270, 225}, QT_TRANSLATE_NOOP("zarv", "Hours and Minutes Difference from GMT"), &kSmallNavy, nullptr, kShrinkToFit},
        {Kind::ClickLabel, "HourLbl", nullptr, {2940, 1020, 555, 285}, "00", &kGreenBoxLook, QT_TRANSLATE_NOOP("zarv", "click left/right mouse buttons to alter hours"), kBoxed},
        {Kind::Label, "Label1", nullptr, {3510, 1020, 135, 330}, ":", &kColonLook},
        {Kind::ClickLabel, "MinLbl", nullptr, {3630, 1020, 405, 285}, "00", &kGreenBoxLook, QT_TRANSLATE_NOOP("zarv", "click to alter minutes"), kBoxed},
        forms::helpIconRow("HlpImg2", nullptr, {4800, 1050, 240, 240}, QT_TRANSLATE_NOOP("zarv", "Get Help About Time Zones"), context_, [this] { return logic_.zoneHelpTopic(); }),
        {Kind::ClickLabel, "ItemLabel(5)", nullptr, {2220, 1470, 2685, 225}, QT_TRANSLATE_NOOP("zarv", "Summer DST Hour Offset "), &kSmallNavy, QT_TRANSLATE_NOOP("zarv", "double-click this label for DST Info."), kShrinkToFit},
        {Kind::ClickLabel, "HourOnLbl", nullptr, {3330, 1710, 435, 285}, "0", &kYellowBoxLook, QT_TRANSLATE_NOOP("zarv", "click for seasonal adjustments for this location. "), kBoxed | kShrinkToFit},
        forms::helpIconRow("HelpImg3", nullptr, {4800, 1750, 240, 240}, QT_TRANSLATE_NOOP("zarv", "Get Help about DST"), context_, [this] { return logic_.dstHelpTopic(); }),
        {Kind::ClickLabel, "ItemLabel(4)", nullptr, {2220, 2370, 2685, 240}, QT_TRANSLATE_NOOP("zarv", "Some Places in This Zone"), &kSmallNavy, nullptr, kShrinkToFit},
        {Kind::List, "CityList", nullptr, {2580, 2610, 1965, 645}, nullptr, &kPlacesLook},
        {Kind::Button, "Command1", nullptr, {2270, 3810, 1155, 285}, QT_TRANSLATE_NOOP("zarv", "&DST Info"), nullptr, QT_TRANSLATE_NOOP("zarv", "show DST info file")},
        {Kind::Button, "ApplyBtn", nullptr, {3660, 3810, 1155, 285}, QT_TRANSLATE_NOOP("zarv", "&Apply")},
    });
    // clang-format on
    captionBox_ = layout.get<QLineEdit>("LTxt");
    zoneLabel_ = layout.get<ClickLabel>("ZoneLbl");
    hourBox_ = layout.get<ClickLabel>("HourLbl");
    minuteBox_ = layout.get<ClickLabel>("MinLbl");
    dstBox_ = layout.get<ClickLabel>("HourOnLbl");
    places_ = layout.get<QListWidget>("CityList");
    applyButton_ = layout.get<QPushButton>("ApplyBtn");
    setUpRightColumn(layout);
    connectRightColumn();
}

void SetTimeFrm::setUpRightColumn(const Layout& layout) {
    captionBox_->setMaxLength(15);
    captionBox_->setTextMargins(1, 0, 1, 0);
    forms::shrinkToFit(captionBox_);
    for (ClickLabel* box : {hourBox_, minuteBox_, dstBox_}) {
        box->setCursor(Qt::PointingHandCursor);
        box->doubleClickRepeats = true;  // quick clicks each count
        // Stepped from the keyboard too (stepBox); a spin box to screen readers.
        box->setFocusPolicy(Qt::TabFocus);
        forms::setAccessibleRole(box, QAccessible::SpinBox);
        box->onKey = [this, box](QKeyEvent* event) { return stepBox(box, event); };
    }
    auto named = [](const char* text) { return QCoreApplication::translate("zarv::SetTimeFrm", text); };
    hourBox_->setAccessibleName(named("Hours difference from GMT"));
    minuteBox_->setAccessibleName(named("Minutes difference from GMT"));
    dstBox_->setAccessibleName(named("Summer DST hour offset"));
    captionBox_->setAccessibleName(named("Clock caption"));
    places_->setAccessibleName(named("Some places in this zone"));
    applyButton_->setDefault(true);
    places_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Every caption label opens the DST information on a double-click.
    for (const char* name : {"ItemLabel(0)", "ItemLabel(1)", "ItemLabel(5)", "ItemLabel(4)"}) {
        layout.get<ClickLabel>(name)->onDoubleClick = [this](MouseButton b) {
            if (b == MouseButton::Left)
                openDstPanel();
        };
    }
    connect(layout.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            [this] { openDstPanel(); });
}

void SetTimeFrm::connectRightColumn() {
    connect(captionBox_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.captionChanged(text.toStdString());
        render();
    });
    hourBox_->onPress = [this](MouseButton b) {
        logic_.hourPressed(b);
        render();
    };
    auto onClick = [this](void (ClockSettings::*action)()) {
        return [this, action](MouseButton b) {
            if (b == MouseButton::Middle)
                return;
            (logic_.*action)();
            render();
        };
    };
    hourBox_->onClick = onClick(&ClockSettings::hourClicked);
    minuteBox_->onClick = onClick(&ClockSettings::minuteClicked);
    dstBox_->onClick = onClick(&ClockSettings::dstClicked);
    // A place chosen with the mouse or the arrow keys (focus alone chooses nothing), and
    // the chosen place clicked again.
    places_->viewport()->installEventFilter(this);
    connect(places_, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> chosen = places_->selectedItems();
        if (chosen.isEmpty())
            return;
        placeChosenByPress_ = true;
        placeClicked(chosen.front());
    });
    connect(places_, &QListWidget::itemClicked, this, [this](QListWidgetItem* clicked) {
        if (!placeChosenByPress_ && clicked->isSelected())
            placeClicked(clicked);
    });
    connect(applyButton_, &QPushButton::clicked, this, [this] {
        logic_.apply();
        render();
    });
}

bool SetTimeFrm::stepBox(forms::ClickLabel* box, QKeyEvent* event) {
    if (event->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))
        return false;
    const int key = event->key();
    const bool up = key == Qt::Key_Up || key == Qt::Key_Right || key == Qt::Key_Plus ||
                    key == Qt::Key_Space;
    const bool down = key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Minus;
    if (!up && !down)
        return false;
    if (box == hourBox_) {
        // As the mouse: the left button steps down, the right one up.
        logic_.hourPressed(up ? MouseButton::Right : MouseButton::Left);
        logic_.hourClicked();
    } else if (box == minuteBox_) {
        // The minutes go round: a step back is the steps forward that end one short.
        const std::string start = logic_.view().minuteText;
        for (int i = 0; i < 4; ++i) {
            logic_.minuteClicked();
            if (up || nextMinuteText(logic_.view().minuteText,
                                     hourValue(logic_.view().hourText)) == start)
                break;
        }
    } else {
        logic_.dstClicked();  // two values for a zone (0 and +1, or 0 and +0:30): either way is the other one
    }
    render();
    return true;
}

void SetTimeFrm::buildGmtPanel() {
    // clang-format off
    const Layout layout(this, {
        {Kind::Panel, "GMTpanel1", nullptr, {2100, 60, 2925, 975}, nullptr, nullptr, nullptr, kFillBackground | kHidden},
        {Kind::ClickLabel, "Label3", "GMTpanel1", {60, 30, 2745, 285}, QT_TRANSLATE_NOOP("zarv", "YOUR LOCAL TIME ZONE"), &kGmtTitleLook, nullptr, kWordWrap | kShrinkToFit},
        {Kind::ClickLabel, "Label4", "GMTpanel1", {30, 360, 2835, 525},
         QT_TRANSLATE_NOOP("zarv", "ENTER YOUR LOCAL TIME DIFFERENCE SO THAT ZARV CAN SET THE GMT CLOCK FOR YOU."), &kSmallNavy, nullptr, kWordWrap | kShrinkToFit},
    });
    // clang-format on
    gmtPanel_ = layout.get("GMTpanel1");
}

void SetTimeFrm::buildDstPanel() {
    // clang-format off
    const Layout layout(this, {
        {Kind::Panel, "DSPanel", nullptr, {-45, -15, 5445, 4500}, nullptr, nullptr, nullptr, kFillBackground | kHidden},
        forms::helpIconRow("HelpImg", "DSPanel", {90, 165, 240, 240}, QT_TRANSLATE_NOOP("zarv", "Get Help About DST Info"), context_, [] { return std::string(kDstInfoTopic); }),
        {Kind::TextBox, "SearchText", "DSPanel", {510, 180, 3240, 330}, nullptr, &kSearchLook, QT_TRANSLATE_NOOP("zarv", "Text to search for.")},
        {Kind::Custom, "Image88", "DSPanel", {4170, 60, 660, 525}, nullptr, nullptr, nullptr, kNoFlags, boxedFrame},
        {Kind::Button, "Command2", "DSPanel", {4215, 90, 585, 465}},
        {Kind::ClickLabel, "InstructLbl", "DSPanel", {90, 625, 5055, 255}, nullptr, &kInstructionLook, nullptr, kShrinkToFit},
        {Kind::Custom, "Text1", "DSPanel", {45, 930, 5130, 3390}, nullptr, &kDstTextLook, nullptr, kNoFlags, dstTextBox},
    });
    // clang-format on
    dstPanel_ = layout.get("DSPanel");
    searchBox_ = layout.get<QLineEdit>("SearchText");
    searchButton_ = layout.get<QPushButton>("Command2");
    instruction_ = layout.get<ClickLabel>("InstructLbl");
    dstText_ = layout.get<DstTextBox>("Text1");
    connectDstPanel();
}

void SetTimeFrm::connectDstPanel() {
    searchBox_->setMaxLength(30);
    searchButton_->setIcon(QIcon(searchPicture(26, 22)));
    searchButton_->setIconSize(QSize(26, 22));
    searchButton_->setAccessibleName(QCoreApplication::translate("zarv::SetTimeFrm", "Search"));
    dstText_->setAccessibleName(
        QCoreApplication::translate("zarv::SetTimeFrm", "Daylight saving information"));
    dstText_->setReadOnly(true);
    dstText_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    dstText_->viewport()->setCursor(Qt::ArrowCursor);
    // The match stays marked while the focus is back in the search box.
    QPalette p = dstText_->palette();
    for (QPalette::ColorRole role : {QPalette::Highlight, QPalette::HighlightedText})
        p.setColor(QPalette::Inactive, role, p.color(QPalette::Active, role));
    dstText_->setPalette(p);

    connect(searchBox_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.toStdU16String() == logic_.view().searchText)
            return;
        logic_.searchTextChanged(text.toStdU16String());
        render();
    });
    connect(searchBox_, &QLineEdit::returnPressed, this, [this] { searchClicked(); });
    connect(searchButton_, &QPushButton::clicked, this, [this] { searchClicked(); });
    dstText_->onClick = [this] {
        const auto caret = static_cast<std::size_t>(dstText_->textCursor().position());
        logic_.dstTextClicked(fromEditorPosition(shownDstText_, caret));
        searchBox_->setFocus();
    };
}

void SetTimeFrm::openDstPanel() {
    logic_.openDstPanel();
    render();
    searchBox_->setFocus();
}

void SetTimeFrm::searchClicked() {
    GoSeek();
    searchBox_->setFocus();
}

void SetTimeFrm::GoSeek() {
    const DstSearch::Step step = logic_.GoSeek();
    render();
    if (step.found) {
        QTextCursor cursor = dstText_->textCursor();
        // Caret well past the match first, so the lines after it come into view.
        cursor.setPosition(static_cast<int>(toEditorPosition(shownDstText_, step.caret)));
        dstText_->setTextCursor(cursor);
        dstText_->ensureCursorVisible();
        const auto start = static_cast<int>(toEditorPosition(shownDstText_, step.selectionStart));
        const auto end = static_cast<int>(
            toEditorPosition(shownDstText_, step.selectionStart + step.selectionLength));
        cursor.setPosition(start);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        dstText_->setTextCursor(cursor);
    }
    if (step.focus == DstSearch::Focus::Text1)
        dstText_->setFocus();
    else
        searchBox_->setFocus();
}

void SetTimeFrm::DoCityList() {
    logic_.DoCityList();
    render();
}

void SetTimeFrm::MapClik(const float& offsetHours) {
    logic_.MapClik(offsetHours);
    render();
    if (places_->isEnabled())
        places_->setFocus();
}

void SetTimeFrm::AutoScrollMap() {
    logic_.AutoScrollMap();
    render();
}

void SetTimeFrm::AnalyseTimeDiff() {
    logic_.AnalyseTimeDiff();
}

void SetTimeFrm::placeClicked(QListWidgetItem* item) {
    logic_.placeClicked(item->text().toStdString());
    render();
}

bool SetTimeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == scroll_ && event->type() == QEvent::KeyPress)
        logic_.scrollKeyPressed();
    if (watched == places_->viewport() && event->type() == QEvent::MouseButtonPress)
        placeChosenByPress_ = false;
    return QWidget::eventFilter(watched, event);
}

void SetTimeFrm::play(const std::string& name) {
    if (platform_.sound)
        platform_.sound->play(context_.soundPath(name));
}

void SetTimeFrm::render() {
    const ClockSettingsView& v = logic_.view();
    if (windowTitle() != translated(v.windowCaption))
        setWindowTitle(translated(v.windowCaption));
    if (captionBox_->text() != q(v.captionBox))
        captionBox_->setText(q(v.captionBox));
    hourBox_->setText(q(v.hourText));
    minuteBox_->setText(q(v.minuteText));
    dstBox_->setText(q(v.dstText));
    applyButton_->setToolTip(translated(v.applyTooltip));
    places_->setToolTip(forms::tr(v.placesTooltip));
    info_->setText(forms::tr(v.info));
    zoneLabel_->setText(forms::trComposed(v.zoneText, kClockWarningTexts));
    zoneLabel_->setVisible(!v.zoneText.empty() && !v.gmtPanelShown);
    const bool offer = !v.mendOffer.empty() && !v.dstPanelShown;
    mendLabel_->setText(forms::trComposed(v.mendOffer, kClockWarningTexts));
    mendLabel_->setVisible(offer);
    mendButton_->setVisible(offer);
    info_->setVisible(!offer);
    gmtPanel_->setVisible(v.gmtPanelShown);

    QStringList items;
    for (const std::string& place : v.places)
        items << q(place);
    QStringList shown;
    for (int i = 0; i < places_->count(); ++i)
        shown << places_->item(i)->text();
    if (items != shown) {
        const QSignalBlocker block(places_);
        places_->clear();
        places_->addItems(items);
    }

    if (scroll_->value() != v.scrollValue) {
        const QSignalBlocker block(scroll_);
        scroll_->setValue(v.scrollValue);
    }
    map_->setLeftTwips(v.mapLeft);

    dstPanel_->setVisible(v.dstPanelShown);
    // Return in the search box searches; elsewhere it applies.
    applyButton_->setDefault(!v.dstPanelShown);
    if (v.dstPanelShown)
        dstPanel_->raise();
    hourBox_->setVisible(!v.dstPanelShown);
    minuteBox_->setVisible(!v.dstPanelShown);
    dstBox_->setVisible(!v.dstPanelShown);
    if (shownDstText_ != v.dstInfoText) {
        shownDstText_ = v.dstInfoText;
        dstText_->setPlainText(QString::fromStdU16String(shownDstText_));
    }
    if (searchBox_->text().toStdU16String() != v.searchText) {
        const QSignalBlocker block(searchBox_);
        searchBox_->setText(QString::fromStdU16String(v.searchText));
    }
    searchButton_->setToolTip(q(v.searchTooltip));
    instruction_->setText(forms::tr(v.instruction));
}

}  // namespace zarv
