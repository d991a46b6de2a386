#include "mainwindow/clock_layout.h"

#include <QPainter>
#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/twips.h"
#include "forms/access.h"
#include "forms/layout.h"
#include "mainwindow/colours.h"
#include "mainwindow/dials.h"
#include "mainwindow/strip_controls.h"
#include "mainwindow/strip_rules.h"

namespace zarv {
namespace {

using forms::Control;
using forms::Face;
using forms::kBold;
using forms::kFillBackground;
using forms::kHidden;
using forms::Kind;
using forms::kNoFlags;
using forms::kPlain;
using forms::kShrinkToFit;
using forms::Look;

// The date page and its shadow, drawn as shapes on the date panel.
class Page : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const qreal s = 1.0 / kTwipsPerPixel;
        p.setPen(Qt::NoPen);
        p.setBrush(palette().dark());  // Shape2: the shadow behind the page
        p.drawRoundedRect(QRectF(120 * s, 64 * s, 815 * s, 910 * s), 4, 4);
        p.setPen(QPen(QColor(192, 192, 192), 1));
        p.setBrush(Qt::white);  // Shape1: the page
        p.drawRoundedRect(QRectF(60 * s, 45 * s, 825 * s, 885 * s), 4, 4);
    }
};

QWidget* makePage(QWidget* parent) {
    auto* page = new Page(parent);
    page->setAttribute(Qt::WA_TransparentForMouseEvents);
    return page;
}

QWidget* makeFace(QWidget* parent) {
    return new FaceWidget(parent);
}

QWidget* makePin(QWidget* parent) {
    return new PinButton(parent);
}

template <const char* glyph>
QWidget* makeStripButton(QWidget* parent) {
    return new StripButton(parent, QString::fromLatin1(glyph));
}
constexpr char kOne[] = "1";
constexpr char kTwo[] = "2";
constexpr char kAlarm[] = "A";
constexpr char kWidth[] = "<->";

const Look kLabelLook{Face::MsSansSerif, 8.25, kBold, {}, {}, Qt::AlignCenter};
const Look kCaptionLook{Face::SmallFonts, 6.75, kPlain, {}, {}, Qt::AlignCenter};
const Look kDateLook{Face::TimesNewRoman, 26.25, kBold, Qt::red, {}, Qt::AlignCenter};
const Look kWeekdayLook{Face::SmallFonts, 6.75, kPlain, Qt::black, {}, Qt::AlignCenter};
const Look kMonthLook{Face::SmallFonts, 6, kPlain, {}, {}, Qt::AlignCenter};
const Look kMarkLook{Face::Arial, 9.75, kBold, {}, {}, Qt::AlignCenter};
const Look kBarLook{Face::MsSansSerif, 0, kPlain, {}, QColor(128, 128, 128)};

// The clock columns, left to right: local, GMT / UTC, clocks 3 to 7. Twips.
struct Column {
    const char* face;
    int faceLeft;
    const char* faceTip;
    const char* caption;
    int captionLeft;
    int captionWidth;
    const char* captionText;
    const char* captionTip;
    const char* time;
    const char* timeTip;
    const char* day;
    int labelLeft;  // the time and day labels'
};
constexpr const char* kAlarmTip = "double-click for alarm settings";
// clang-format off
constexpr Column kColumns[kClockCount] = {
    {"LC", 75, "Local Time - right-click for menu.", "LocCap", 150, 735, nullptr,
     "double-click to keep ZARV on top", "LocTime", nullptr, "LocDay", 180},
    {"GMTc", 1140, "GMT / UTC Clock  (double-click to set local timezone)", "BCap", 1140, 915,
     "GMT / UTC", nullptr, "GMTtime", nullptr, "GMTDay", 1245},
    {"CC", 2250, "Clock 3 - right-click for menu.", "CCap", 2235, 915, nullptr, nullptr,
     "CTime", "Clock 3", "CDay", 2340},
    {"DC", 3315, "Clock 4 - right-click for menu.", "DCap", 3330, 915, nullptr, nullptr,
     "DTime", "Clock 4", "DDay", 3435},
    {"EC", 4400, "Clock 5 - right-click for menu.", "ECap", 4415, 915, nullptr, kAlarmTip,
     "ETime", "Clock 5", "EDay", 4530},
    {"FC", 5460, "Clock 6 - right-click for menu.", "FCap", 5460, 915, nullptr, nullptr,
     "FTime", "Clock 6", "FDay", 5580},
    {"GC", 6530, "Clock 7 - right-click for menu.", "GCap", 6540, 915, nullptr, kAlarmTip,
     "GTime", "Clock 7", "GDay", 6660},
};

// Every other control, back to front; the columns go onto Cpanel after them.
const std::initializer_list<Control> kRows = {
    // kind, name, container, {left, top, width, height}, text, look, tooltip, flags, make
    {Kind::Panel, "Cpanel", nullptr, {0, 0, 7605, 2445}, nullptr, nullptr, nullptr, kFillBackground},
    // Transparent hit areas lie under the clock controls, so the controls keep their own
    // clicks and the areas take those between them.
    {Kind::Picture, "Image1", "Cpanel", {2340, 1650, 5055, 225}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "About ZARV")},
    {Kind::Picture, "Image3", "Cpanel", {180, 1230, 735, 705}},
    {Kind::Picture, "Image5", "Cpanel", {1140, 60, 945, 1995}, nullptr, nullptr,
     QT_TRANSLATE_NOOP("zarv", "double-click for calendar")},
    // The date panel covers the GMT / UTC column when shown.
    {Kind::Panel, "DateFrame", "Cpanel", {1140, -30, 975, 2025}, nullptr, nullptr, nullptr,
     kFillBackground},
    {Kind::Picture, "Image4", "DateFrame", {0, 0, 930, 1995}},
    {Kind::Custom, "Shape1", "DateFrame", {0, 0, 975, 1000}, nullptr, nullptr, nullptr, kNoFlags,
     makePage},
    {Kind::ClickLabel, "DateLbl", "DateFrame", {90, 60, 795, 555}, nullptr, &kDateLook},
    {Kind::ClickLabel, "DayLbl", "DateFrame", {60, 680, 825, 285}, nullptr, &kWeekdayLook,
     nullptr, kShrinkToFit},
    {Kind::ClickLabel, "MonthLbl", "DateFrame", {30, 1042, 915, 285}, nullptr, &kMonthLook,
     nullptr, kShrinkToFit},
    // In the captions' colour (ColChg).
    {Kind::ClickLabel, "YrLbl", "DateFrame", {60, 1360, 855, 255}, nullptr, &kCaptionLook,
     nullptr, kShrinkToFit},
    {Kind::ClickLabel, "Xlbl", "DateFrame", {80, 1670, 825, 225}, QT_TRANSLATE_NOOP("zarv", "ZARV"), &kMarkLook},

    // The control strip.
    {Kind::Panel, "CtrlPanel1", nullptr, {kStripNarrowLeft, 60, 165, 1155}},
    {Kind::Custom, "Command1", "CtrlPanel1", {0, 0, 165, 180}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "Accessory 1"),
     kHidden, makeStripButton<kOne>},
    {Kind::Custom, "Command2", "CtrlPanel1", {0, 195, 165, 180}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "Accessory 2"),
     kHidden, makeStripButton<kTwo>},
    {Kind::Custom, "AlmBtn", "CtrlPanel1", {0, 390, 165, 180}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "Alarm Settings"),
     kNoFlags, makeStripButton<kAlarm>},
    {Kind::Custom, "OntopBtn", "CtrlPanel1", {0, 585, 165, 180}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "More Clocks"),
     kNoFlags, makeStripButton<kWidth>},
    {Kind::Picture, "Image2", "CtrlPanel1", {15, 800, 135, 120}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "Minimize")},
    {Kind::Panel, "Shape3", "CtrlPanel1", {60, 975, 45, 180}, nullptr, &kBarLook},

    // Drawn smaller and lower than designed (40, 750, 165 x 165), so that the pin keeps
    // clear of the local dial's rim and, with the analogues hidden, of the day label.
    {Kind::Custom, "Option1", nullptr, {40, 780, 120, 120}, nullptr, nullptr,
     QT_TRANSLATE_NOOP("zarv", "Click to float ZARV on top"), kNoFlags, makePin},

    // The show/hide arrows on the left edge.
    {Kind::Picture, "upgrey", nullptr, {30, 0, 105, 120}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "hide analogues")},
    {Kind::Picture, "upgreen", nullptr, {30, 915, 105, 120}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "hide digitals")},
    {Kind::Picture, "dngreen", nullptr, {30, 920, 105, 120}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "show digitals"),
     kHidden},
    {Kind::Picture, "dnred", nullptr, {30, 1275, 105, 120}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "show days"),
     kHidden},
    {Kind::Picture, "upred", nullptr, {30, 1635, 105, 120}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "hide days")},

    // Only holds the focus the window parks on it: no size, no stop for the Tab key.
    {Kind::Button, "Keepfcs", nullptr, {0, 0, 0, 0}},
    // The built-in dials, kept as hidden pictures.
    {Kind::Label, "Cface1", nullptr, {0, 0, 1500, 450}, nullptr, nullptr, nullptr, kHidden},
    {Kind::Label, "Cface2", nullptr, {0, 0, 1500, 450}, nullptr, nullptr, nullptr, kHidden},
    {Kind::Label, "cface3", nullptr, {0, 0, 1500, 450}, nullptr, nullptr, nullptr, kHidden},
};
// clang-format on

// Rows whose mouse actions the window leaves alone.
constexpr const char* kQuietRows[] = {"Shape1", "Shape3", "Keepfcs", "Cface1", "Cface2", "cface3"};

// The arrow pictures: colour and direction.
struct Arrow {
    const char* name;
    QColor colour;
    bool up;
};

void buildColumns(QWidget* panel, ClockControls& ui) {
    for (std::size_t i = 0; i < std::size(kColumns); ++i) {
        const Column& c = kColumns[i];
        // clang-format off
        const Control rows[] = {
            {Kind::Custom, c.face, nullptr, {c.faceLeft, 30, 915, 885}, nullptr, nullptr,
             c.faceTip, kNoFlags, makeFace},
            {Kind::ClickLabel, c.caption, nullptr, {c.captionLeft, 1000, c.captionWidth, 240},
             c.captionText, &kCaptionLook, c.captionTip, kShrinkToFit},
            {Kind::ClickLabel, c.time, nullptr, {c.labelLeft, 1275, 720, 285}, "12:00",
             &kLabelLook, c.timeTip},
            {Kind::ClickLabel, c.day, nullptr, {c.labelLeft, 1620, 720, 285}, QT_TRANSLATE_NOOP("zarv", "Mon"),
             &kLabelLook},
        };
        // clang-format on
        std::array<QWidget*, std::size(rows)> column{};
        for (std::size_t r = 0; r < column.size(); ++r)
            column[r] = forms::buildControl(panel, rows[r]);
        ui.faces[i] = static_cast<FaceWidget*>(column[0]);
        ui.faces[i]->setFocusPolicy(Qt::TabFocus);
        forms::setAccessibleRole(ui.faces[i], QAccessible::Clock);
        ui.captions[i] = static_cast<QLabel*>(column[1]);
        ui.times[i] = static_cast<QLabel*>(column[2]);
        ui.days[i] = static_cast<QLabel*>(column[3]);
        ui.pointed.insert(ui.pointed.end(), column.begin(), column.end());
    }
}

// The controls the window works with, by type.
void findControls(const forms::Layout& layout, ClockControls& ui) {
    ui.panel = layout.get("Cpanel");
    ui.datePanel = layout.get("DateFrame");
    ui.strip = layout.get("CtrlPanel1");
    ui.date = layout.get<QLabel>("DateLbl");
    ui.weekday = layout.get<QLabel>("DayLbl");
    ui.month = layout.get<QLabel>("MonthLbl");
    ui.year = layout.get<QLabel>("YrLbl");
    ui.accessories = {layout.get<QPushButton>("Command1"), layout.get<QPushButton>("Command2")};
    ui.width = layout.get<QPushButton>("OntopBtn");
    ui.pin = layout.get<QRadioButton>("Option1");
    ui.upGrey = layout.get("upgrey");
    ui.upGreen = layout.get("upgreen");
    ui.downGreen = layout.get("dngreen");
    ui.downRed = layout.get("dnred");
    ui.focusKeeper = layout.get("Keepfcs");
    ui.focusKeeper->setFocusPolicy(Qt::NoFocus);
    // The arrows, the pin and the minimise picture are stops of the Tab key too.
    for (const char* n : {"upgrey", "upgreen", "dngreen", "dnred", "upred", "Image2", "Option1"})
        layout.get(n)->setFocusPolicy(Qt::TabFocus);
    for (const Control& row : kRows)
        if (std::none_of(std::begin(kQuietRows), std::end(kQuietRows),
                         [&](const char* q) { return std::strcmp(q, row.name) == 0; }))
            ui.pointed.push_back(layout.get(row.name));
}

// The colours that come from the desktop's palette, the arrows and the dials.
void paintControls(QWidget* window, const forms::Layout& layout, ClockControls& ui) {
    // The month name is small print in the shadow colour, on the window's own background
    // below the page: shaded as far as it must be to be read there, on any theme.
    forms::setColours(ui.month, readableOn(window->palette().dark().color(),
                                           window->palette().window().color()));
    ui.mark = layout.get("Xlbl");
    const qreal dpr = window->devicePixelRatioF();
    const QColor grey(150, 150, 150), green(0, 170, 0), red(220, 0, 0);
    const Arrow arrows[] = {{"Image2", QColor(64, 64, 160), false},
                            {"upgrey", grey, true},
                            {"upgreen", green, true},
                            {"dngreen", green, false},
                            {"dnred", red, false},
                            {"upred", red, true}};
    for (const Arrow& a : arrows) {
        auto* picture = layout.get<forms::PictureControl>(a.name);
        picture->setPicture(arrowPicture(picture->size(), dpr, a.colour, a.up));
    }
    const std::pair<const char*, Dial> dials[] = {
        {"Cface1", Dial::White}, {"Cface2", Dial::PaleYellow}, {"cface3", Dial::Black}};
    for (std::size_t i = 0; i < ui.dials.size(); ++i) {
        ui.dials[i] = makeDial(dials[i].second, dpr);
        layout.get<QLabel>(dials[i].first)->setPixmap(QPixmap::fromImage(ui.dials[i]));
    }
}

}  // namespace

ClockControls buildClockControls(QWidget* window) {
    const forms::Layout layout(window, kRows);
    ClockControls ui;
    findControls(layout, ui);
    buildColumns(ui.panel, ui);
    paintControls(window, layout, ui);
    ui.faces[kClockA]->setDial(ui.dials[0]);
    // The date panel over the clocks, the arrows and the pin over everything.
    ui.datePanel->raise();
    for (const char* n : {"upgrey", "upgreen", "dngreen", "dnred", "upred", "Option1"})
        layout.get(n)->raise();
    return ui;
}

void showColourScheme(QWidget* window, const ClockControls& ui, const ColourScheme& scheme,
                      const QImage& dial) {
    const QColor background = toQColor(scheme.background);
    for (FaceWidget* f : ui.faces) {
        f->setBackground(background);
        f->setDial(dial);
    }
    for (QWidget* w : {ui.strip, ui.upGrey, ui.panel, ui.datePanel}) {
        forms::setBackground(w, background);
        w->setAutoFillBackground(true);
    }
    // The window's own text (the date panel's, the strip's) is read on that background.
    forms::setBackground(window, background);
    // On a system background the desktop's theme chose, the captions keep their hue but
    // stay readable.
    const QColor captions = forms::readableAgainst(toQColor(scheme.captions), background);
    for (QLabel* c : ui.captions)
        forms::setColours(c, captions);
    forms::setColours(ui.mark, forms::shadowOn(background));
    // The year stands on the panel under the page: in the captions' colour it shows on
    // the black panel too.
    forms::setColours(ui.year, captions);
}

void showLabelColours(const ClockControls& ui, Colour times, Colour days) {
    const QString css = QStringLiteral("background: black; color: %1; border: 1px solid #404040;");
    for (QLabel* l : ui.times)
        l->setStyleSheet(css.arg(toQColor(times).name()));
    for (QLabel* l : ui.days)
        l->setStyleSheet(css.arg(toQColor(days).name()));
}

}  // namespace zarv
