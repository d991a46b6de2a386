/*
 * Builds the preferences window and keeps it in step with logic_, which holds the settings and
 * decides what each action does. The build methods describe each frame as a table of rows, fetch
 * the widgets by name from the resulting layout and connect their signals to logic_. Data comes
 * back one way: render() copies the view from logic_.view() into the widgets without setting off
 * those signals. All frames must therefore be built before the first render(). At most one window
 * is registered in openWindow, which open() reuses and closeEvent() clears.
 */
#include "prefs/prefs_frm.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "forms/forms.h"

namespace zarv {
namespace {

const QColor kDarkRed(128, 0, 0);   // frame captions
const QColor kDarkBlue(0, 0, 128);  // option texts

// A QPointer turns null by itself when the window is destroyed, so instance() cannot hand out a
// dangling pointer. closeEvent() also clears it by hand, because destruction comes later than the
// close.
QPointer<PrefsFrm> openWindow;

// The logic's texts are UTF-8. The edit handlers convert back with toStdString(), which also
// yields UTF-8, so accented letters survive the round trip and the comparisons in render() match.
QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// A sample's colour, stored as 0x00BBGGRR.
QColor sampleColour(Colour c) {
    // The lowest byte is red, the reverse of the usual 0xRRGGBB order. For example, 0x00FF8000
    // gives red 0, green 128 and blue 255.
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

// A face sample: a filled circle with a vertical hand through the centre and a horizontal
// one from the centre to the right, under a transparent area that takes the clicks.
class FaceSample : public QWidget, public forms::MouseHandlers {
public:
    FaceSample(QWidget* parent, QColor fill, QColor vertical, QColor horizontal)
        : QWidget(parent), fill_(fill), vertical_(vertical), horizontal_(horizontal) {
        // The sample is both the widget watched and the receiver of its mouse reports;
        // connectSamples() later fills in the onClick handler.
        forms::reportMouseTo(this, this);
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // One pixel is kept free on each side for the outline. In a 34 by 34 widget d is 32, the
        // circle starts at (1, 1) with its centre at (17, 17), and r is 13, so the vertical hand
        // runs from y = 4 to y = 30.
        const qreal d = std::min(width(), height()) - 2.0;
        const QRectF circle((width() - d) / 2.0, (height() - d) / 2.0, d, d);
        p.setPen(QPen(Qt::black, 1));
        p.setBrush(fill_);
        p.drawEllipse(circle);
        const QPointF c = circle.center();
        const qreal r = d / 2.0 - 3.0;
        p.setPen(QPen(vertical_, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(c.x(), c.y() - r), QPointF(c.x(), c.y() + r));
        // Drawn second, so the horizontal hand covers the vertical one where they meet at the
        // centre.
        p.setPen(QPen(horizontal_, 2, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(c, QPointF(c.x() + r, c.y()));
    }

private:
    QColor fill_, vertical_, horizontal_;
};

// Sets both roles so that it works for labels, which draw with WindowText, and for buttons, which
// may draw with ButtonText.
void setTextColour(QWidget* w, const QColor& colour) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, colour);
    p.setColor(QPalette::ButtonText, colour);
    w->setPalette(p);
}

// Grey is the third state, which a plain bool could not carry. Returning after the switch means a
// value outside the enumerators also shows as unchecked.
Qt::CheckState toQt(Check c) {
    switch (c) {
        case Check::Checked:
            return Qt::Checked;
        case Check::Grey:
            return Qt::PartiallyChecked;
        case Check::Unchecked:
            break;
    }
    return Qt::Unchecked;
}

// Changes a button without telling its listeners: toggled is muted by the blocker, and clicked is
// not emitted by a programmatic change in the first place.
void setChecked(QAbstractButton* b, bool on) {
    if (b->isChecked() == on)
        return;
    const QSignalBlocker block(b);
    b->setChecked(on);
}

// Selects `selected` in an exclusive group, or none of its buttons.
void select(QButtonGroup* group, QAbstractButton* selected) {
    if (selected) {
        setChecked(selected, true);
        return;
    }
    // Qt refuses to uncheck the checked button of an exclusive group, so exclusiveness is lifted
    // while the buttons are cleared. It must be restored afterwards, or later clicks could leave
    // two buttons checked.
    group->setExclusive(false);
    for (QAbstractButton* b : group->buttons())
        setChecked(b, false);
    group->setExclusive(true);
}

using forms::Control;
using forms::Face;
using forms::kBold;
using forms::kBoxed;
using forms::kFillBackground;
using forms::Kind;
using forms::kPlain;
using forms::kWordWrap;
using forms::Layout;
using forms::Look;

// Texts coloured through ButtonText: a check box keeps the palette's colour for its mark.
const Look kFrameLook{Face::MsSansSerif, 0, kPlain, kDarkRed, QColor(), {}, QPalette::ButtonText};
const Look kOptionLook{Face::MsSansSerif, 0, kPlain, kDarkBlue, QColor(), {}, QPalette::ButtonText};
const Look kMoreLook{Face::MsSansSerif,   0, kPlain, kDarkBlue, QColor(), Qt::AlignCenter,
                     QPalette::ButtonText};
const Look kHintLook{Face::MsSansSerif,   0,        kPlain,
                     kDarkBlue,           QColor(), Qt::AlignHCenter | Qt::AlignTop,
                     QPalette::ButtonText};
const Look kCentredLook{Face::MsSansSerif, 0, kPlain, QColor(), QColor(), Qt::AlignCenter};
const Look kStyleListLook{Face::MsSansSerif, 8.25, kBold, Qt::red, QColor(255, 255, 192)};

// The colour samples' looks: each one's colour on black.
std::array<Look, 10> colourSampleLooks() {
    std::array<Look, 10> looks;
    for (std::size_t i = 0; i < looks.size(); ++i)
        looks[i] = {
            Face::MsSansSerif, 8.25,           kBold, sampleColour(kColourSamples[i].colour),
            Qt::black,         Qt::AlignCenter};
    // Returned by value, and the rows point into the array, so the caller has to keep its copy
    // alive for as long as the layout built from it.
    return looks;
}

// A frame that expands fills its background, so it hides those below it.
Control frameRow(const char* name, const char* caption, int top, int height,
                 const char* tip = nullptr) {
    // Left edge and width are the same for all the frames, which makes them one column; callers
    // choose just the top and the height, in twips.
    Control row{Kind::Frame, name, nullptr, {150, top, 3800, height}, caption, &kFrameLook, tip};
    row.flags = kFillBackground;
    return row;
}

Control faceSample(const char* name, int left, QColor fill, QColor vertical, QColor horizontal) {
    Control row{Kind::Custom, name, "Frame5", {left, 705, 510, 510}};
    // The colours are captured by copy because the layout calls this after faceSample() has
    // returned. The new widget belongs to its Qt parent.
    row.makeWith = [=](QWidget* parent) -> QWidget* {
        return new FaceSample(parent, fill, vertical, horizontal);
    };
    return row;
}

// Compares in pixels, since that is what the widget stores, and skips the resize when nothing
// changes. The width is left alone, so a frame grows or shrinks downwards from its fixed top.
void setHeightTwips(QWidget* w, int twips) {
    const int h = toPixels(twips);
    if (w->height() != h)
        w->resize(w->width(), h);
}

}  // namespace

PrefsFrm* PrefsFrm::instance() {
    return openWindow.data();
}

// Creates the window on the first call and after a close; otherwise it brings the existing one to
// the front. In that second case the arguments are not used, and the open window keeps the
// services it was created with.
PrefsFrm* PrefsFrm::open(AppContext& context, Platform& platform, Preferences::Services services) {
    if (!openWindow)
        openWindow = new PrefsFrm(context, platform, std::move(services));
    PrefsFrm* w = openWindow.data();
    forms::bringToFront(w);
    return w;
}

// CustomizeWindowHint switches off the default title bar decorations, so the title and the close
// button have to be asked for by name.
PrefsFrm::PrefsFrm(AppContext& context, Platform& platform, Preferences::Services services)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      logic_(context, std::move(services)) {
    setObjectName(QStringLiteral("PrefsFrm"));
    forms::refuseMinimise(this);
    // The window is allocated with new and has no parent, so this attribute is what frees it after
    // an accepted close. A cancelled close leaves it alive.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(forms::tr(kPrefsCaption));
    setWindowIcon(QApplication::windowIcon());
    // The size never follows the frames: an expanded frame covers its neighbours instead of
    // pushing them down or enlarging the window.
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));
    // Without tracking, Qt reports moves only while a button is held. The form filters its own
    // events so that eventFilter() sees moves over its bare background.
    setMouseTracking(true);
    installEventFilter(this);

    // Takes the keyboard focus from the frame buttons; outside the visible area.
    dummy_ = new QPushButton(this);
    dummy_->setObjectName(QStringLiteral("dummy"));
    // It is moved out of view rather than hidden, because a hidden widget cannot take the keyboard
    // focus.
    dummy_->setGeometry(-100, -100, 10, 10);

    // The frames that expand are built last, so they lie over the ones below them.
    buildTaskbarFrame();
    // Siblings built later are drawn on top. The startup frame starts at 150 and its last check
    // box ends 1815 below that, at 1965, so when open it must cover the taskbar frame at 1020. The
    // display frame's contents reach 2070 + 3090 = 5160, over both the scheduler frame at 2850 and
    // the connection frame at 4020.
    buildSchedulerFrame();
    buildConnectionFrame();
    buildStartupFrame();
    buildDisplayFrame();

    // The settings are loaded before the first render(), which writes to widgets from every frame
    // and so needs all the build methods to have run.
    logic_.load();
    render();
}

forms::Control PrefsFrm::helpRow(const char* name, const char* parent, const char* topic, int left,
                                 int top) {
    // The topic is copied into a string that the callback owns, so the icon does not depend on the
    // caller's pointer later on.
    const std::string key = topic;
    return forms::helpIconRow(name, parent, {left, top, 240, 240}, QT_TRANSLATE_NOOP("zarv", "Get Help"), context_,
                              [key] { return key; });
}

// The frame starts collapsed, with the check boxes already built but below its lower edge.
// Expanding it is only a change of height, made by render() from v.startupHeight.
void PrefsFrm::buildStartupFrame() {
    // The daylight map first, then the accessories in order.
    // clang-format off
    const Layout layout(this, {
        frameRow("Frame1", QT_TRANSLATE_NOOP("zarv", "Startup Options"), 150, kFrameCollapsed),
        {Kind::Panel, "Frame2", "Frame1", {120, 270, 2400, 255}},
        {Kind::Radio, "NormOpt", "Frame2", {0, 0, 1100, 255}, QT_TRANSLATE_NOOP("zarv", "Desktop"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "start ZARV with the clock window on the desktop")},
        {Kind::Radio, "MinOpt", "Frame2", {1200, 0, 1100, 255}, QT_TRANSLATE_NOOP("zarv", "Taskbar"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "start ZARV as a button on the taskbar")},
        {Kind::Button, "StartOptCmd", "Frame1", {2520, 240, 810, 315}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "show or hide extra additional options")},
        helpRow("HelpImg", "Frame1", kStartupHelp, 3450, 270),
        {Kind::Check, "Acc1StartupChk", "Frame1", {240, 915, 3300, 225}, QT_TRANSLATE_NOOP("zarv", "Launch accessory 1 on startup"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "when checked, accessory 1 loads automatically")},
        {Kind::Check, "Acc2StartupChk", "Frame1", {240, 1140, 3300, 225}, QT_TRANSLATE_NOOP("zarv", "Launch accessory 2 on startup"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "when checked, accessory 2 loads automatically")},
        {Kind::Check, "Acc3StartupChk", "Frame1", {240, 1365, 3300, 225}, QT_TRANSLATE_NOOP("zarv", "Launch accessory 3 on startup"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "when checked, accessory 3 loads automatically")},
        {Kind::Check, "Acc4StartupChk", "Frame1", {240, 1590, 3300, 225}, QT_TRANSLATE_NOOP("zarv", "Launch accessory 4 on startup"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "when checked, accessory 4 loads automatically")},
        {Kind::Check, "SunMapStartOptn", "Frame1", {240, 690, 3300, 225}, QT_TRANSLATE_NOOP("zarv", "Open daylight map on startup"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "when checked, the daylight map loads automatically")},
    });
    // clang-format on
    startupFrame_ = layout.get<QGroupBox>("Frame1");
    // The two radio buttons have a panel of their own, so Qt's automatic exclusiveness among
    // siblings is enough and no button group is needed.
    normOpt_ = layout.get<QRadioButton>("NormOpt");
    minOpt_ = layout.get<QRadioButton>("MinOpt");
    startOptCmd_ = layout.get<QPushButton>("StartOptCmd");
    // Connected to clicked rather than toggled: clicked comes from the user's action and not from
    // setChecked(), so render() cannot call back into the logic.
    connect(normOpt_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.desktopClicked(); }); });
    connect(minOpt_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.taskbarClicked(); }); });
    connect(startOptCmd_, &QPushButton::clicked, this, [this] {
        // The focus is moved away first, so the button does not keep a focus mark after it has
        // been pressed.
        dummy_->setFocus();
        act([this] { logic_.startOptClicked(); });
    });
    // The position in this array is the index the logic uses: 0 to 3 are the accessories and 4 is
    // the daylight map. render() reads v.startupChecks in the same order, so reordering the names
    // here would attach boxes to the wrong settings.
    const char* const checks[5] = {"Acc1StartupChk", "Acc2StartupChk", "Acc3StartupChk",
                                   "Acc4StartupChk", "SunMapStartOptn"};
    for (int i = 0; i < 5; ++i) {
        auto* box = layout.get<QCheckBox>(checks[i]);
        connect(box, &QCheckBox::clicked, this,
                [this, i](bool on) { act([this, i, on] { logic_.startupCheckChanged(i, on); }); });
        startupChecks_[static_cast<std::size_t>(i)] = box;
    }
}

// This frame has a fixed height. Its two radio buttons are siblings in Frame3 and exclude each
// other without a group; the check box beside them is independent.
void PrefsFrm::buildTaskbarFrame() {
    // clang-format off
    const Layout layout(this, {
        frameRow("Frame3", QT_TRANSLATE_NOOP("zarv", "When on taskbar show..."), 1020, 915),
        {Kind::Radio, "Option3", "Frame3", {120, 270, 1400, 255}, QT_TRANSLATE_NOOP("zarv", "Local time"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "local time shown on taskbar button")},
        {Kind::Radio, "Option1", "Frame3", {1560, 270, 1700, 255}, QT_TRANSLATE_NOOP("zarv", "Clock 3 time"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "clock 3 time zone shown on taskbar button")},
        {Kind::Check, "StChk", "Frame3", {120, 585, 3200, 225}, QT_TRANSLATE_NOOP("zarv", "Use system tray as taskbar"), &kOptionLook},
        helpRow("HlpImg4", "Frame3", kTaskbarHelp, 3450, 270),
    });
    // clang-format on
    option3_ = layout.get<QRadioButton>("Option3");
    option1_ = layout.get<QRadioButton>("Option1");
    stChk_ = layout.get<QCheckBox>("StChk");
    connect(option3_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.localTimeClicked(); }); });
    connect(option1_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.clock3TimeClicked(); }); });
    connect(stChk_, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { logic_.trayClicked(on); }); });
}

void PrefsFrm::buildDisplayFrame() {
    // The hands on the white faces take the form's own text colour from the palette; the other
    // colours are fixed.
    const QColor text = palette().color(QPalette::WindowText);
    // Declared before the layout because the rows hold pointers to its elements. Being a local
    // declared earlier, it is also destroyed after the layout.
    const std::array<Look, 10> colours = colourSampleLooks();
    const auto& c = kColourSamples;
    // clang-format off
    const Layout layout(this, {
        frameRow("Frame5", QT_TRANSLATE_NOOP("zarv", "Display"), 2070, kFrameCollapsed),
        {Kind::Radio, "Black", "Frame5", {120, 300, 900, 255}, QT_TRANSLATE_NOOP("zarv", "Black"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "clock window background black")},
        {Kind::Radio, "Option2", "Frame5", {1080, 300, 1400, 255}, QT_TRANSLATE_NOOP("zarv", "System style"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "clock window background set to system style")},
        {Kind::Button, "ClkDisCmd", "Frame5", {2520, 240, 810, 315}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "show or hide clock display options")},
        // The face samples, left to right, and the custom style list.
        faceSample("ClockColImg(0)", 240, Qt::white, text, text),
        faceSample("ClockColImg(4)", 840, Qt::white, text, Qt::red),
        faceSample("ClockColImg(1)", 1440, QColor(255, 255, 128), text, QColor(0, 192, 192)),
        faceSample("ClockColImg(2)", 2040, Qt::black, Qt::yellow, Qt::red),
        {Kind::Label, "CustClokLbl", "Frame5", {2760, 690, 600, 195}, QT_TRANSLATE_NOOP("zarv", "more"), &kMoreLook},
        {Kind::List, "CustomClockLst", "Frame5", {2760, 900, 600, 300}, nullptr, &kStyleListLook, QT_TRANSLATE_NOOP("zarv", "Use up-down buttons to select a style number then click the number")},
        {Kind::Label, "Label4", "Frame5", {120, 1260, 3560, 780}, QT_TRANSLATE_NOOP("zarv", "Click on a clockface or number above to change the appearance of the analogue clocks. "
         "Do the same below to change the digital clocks and day indicators."), &kHintLook, nullptr, kWordWrap},
        // The colour samples: digital times on top, day labels below, in columns of two.
        {Kind::ClickLabel, "DCcolsel(0)", "Frame5", {120, 2085, 615, 285}, c[0].text, &colours[0], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(1)", "Frame5", {120, 2445, 615, 285}, c[1].text, &colours[1], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(2)", "Frame5", {870, 2085, 615, 285}, c[2].text, &colours[2], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(3)", "Frame5", {870, 2445, 615, 285}, c[3].text, &colours[3], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(4)", "Frame5", {1590, 2085, 615, 285}, c[4].text, &colours[4], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(5)", "Frame5", {1590, 2445, 615, 285}, c[5].text, &colours[5], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(6)", "Frame5", {2310, 2085, 615, 285}, c[6].text, &colours[6], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(7)", "Frame5", {2310, 2445, 615, 285}, c[7].text, &colours[7], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(8)", "Frame5", {3030, 2085, 615, 285}, c[8].text, &colours[8], nullptr, kBoxed},
        {Kind::ClickLabel, "DCcolsel(9)", "Frame5", {3030, 2445, 615, 285}, c[9].text, &colours[9], nullptr, kBoxed},
        helpRow("HlpImg5", "Frame5", kDisplayHelp, 3450, 2850),
    });
    // clang-format on
    displayFrame_ = layout.get<QGroupBox>("Frame5");
    // The layout is a local used only to look up widgets by name, so all lookups must finish
    // before this method returns. The widgets themselves live on in the form.
    connectDisplayFrame(layout);
}

// Fetches the display frame's widgets and connects them; called once, while the layout from
// buildDisplayFrame() still exists.
void PrefsFrm::connectDisplayFrame(const forms::Layout& layout) {
    black_ = layout.get<QRadioButton>("Black");
    option2_ = layout.get<QRadioButton>("Option2");
    clkDisCmd_ = layout.get<QPushButton>("ClkDisCmd");
    customClockLst_ = layout.get<QListWidget>("CustomClockLst");
    // The list shows one number at a time, so its scroll bar has to stay visible as the means of
    // stepping. Scrolling per item moves by a whole style and never stops between two.
    customClockLst_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    customClockLst_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    customClockLst_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    // An explicit group is needed here, although the buttons are siblings, because the view may
    // call for neither: select() clears both by lifting the group's exclusiveness for a moment.
    backgroundGroup_ = new QButtonGroup(this);
    backgroundGroup_->addButton(black_);
    backgroundGroup_->addButton(option2_);
    // Tracking delivers moves with no button held, and the filter passes them to eventFilter(),
    // which tells the logic that the pointer has reached this button.
    black_->setMouseTracking(true);
    black_->installEventFilter(this);
    connect(black_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.blackClicked(); }); });
    connect(option2_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.systemStyleClicked(); }); });
    connect(clkDisCmd_, &QPushButton::clicked, this, [this] {
        dummy_->setFocus();
        act([this] { logic_.clkDisClicked(); });
    });
    // The text is copied out of the item before the logic runs, because render() can clear the
    // list and delete its items. Clicking and activating, for instance with Enter, share this
    // handler, so one gesture may report the same style twice.
    const auto styleChosen = [this](QListWidgetItem* item) {
        const std::string selected = item ? item->text().toStdString() : std::string();
        act([this, selected] { logic_.customStyleClicked(selected); });
    };
    connect(customClockLst_, &QListWidget::itemClicked, this, styleChosen);
    connect(customClockLst_, &QListWidget::itemActivated, this, styleChosen);
    connectSamples(layout);
}

void PrefsFrm::connectSamples(const forms::Layout& layout) {
    // The number in a sample's name is the style passed to the logic, not its place on screen:
    // style 4 is looked up as ClockColImg(4), which stands second from the left. A new style needs
    // both a row in the table and an entry in this list.
    for (const int style : kFaceSampleStyles) {
        const std::string name = "ClockColImg(" + std::to_string(style) + ")";
        layout.get<FaceSample>(name.c_str())->onClick = [this, style](MouseButton button) {
            if (button == MouseButton::Left)
                act([this, style] { logic_.faceSampleClicked(style); });
        };
    }
    // Even numbers form the top row and odd ones the bottom row, two to a column. Sample 5, for
    // example, is in the third column at left 1590 and in the lower row at top 2445. The count
    // must match the rows in buildDisplayFrame().
    for (int i = 0; i < 10; ++i) {
        const std::string name = "DCcolsel(" + std::to_string(i) + ")";
        auto* label = layout.get<forms::ClickLabel>(name.c_str());
        label->setCursor(Qt::PointingHandCursor);
        label->onClick = [this, i](MouseButton button) {
            if (button == MouseButton::Left)
                act([this, i] { logic_.colourSampleClicked(i); });
        };
    }
}

// Has a fixed height and can be covered by the display frame when that one is open. AutoChk
// remains usable at all times, while render() enables or disables the time box and GetCTchk
// together.
void PrefsFrm::buildSchedulerFrame() {
    // clang-format off
    const Layout layout(this, {
        frameRow("Frame7", QT_TRANSLATE_NOOP("zarv", "Auto Scheduler"), 2850, 1005, QT_TRANSLATE_NOOP("zarv", "Using the auto-sheduler is only recommended if you have a permanent internet connection.")),
        {Kind::Label, "Label1", "Frame7", {120, 315, 1155, 255}, QT_TRANSLATE_NOOP("zarv", "Auto-correct at"), &kOptionLook},
        {Kind::TextBox, "AutCorrTime", "Frame7", {1290, 270, 690, 315}, nullptr, &kCentredLook, QT_TRANSLATE_NOOP("zarv", "local time (24hr clock)")},
        {Kind::Check, "AutoChk", "Frame7", {2100, 300, 1000, 225}, QT_TRANSLATE_NOOP("zarv", "daily"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "Auto-scheduling is activated when checked")},
        {Kind::Check, "GetCTchk", "Frame7", {120, 660, 3200, 225}, QT_TRANSLATE_NOOP("zarv", "Get ZARV TIMES automatically also"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "Check to get ZARV TIMES and DST updates automatically also.")},
        helpRow("HlpImg2", "Frame7", kSchedulerHelp, 3450, 270),
    });
    // clang-format on
    schedulerFrame_ = layout.get<QGroupBox>("Frame7");
    autCorrTime_ = layout.get<QLineEdit>("AutCorrTime");
    autoChk_ = layout.get<QCheckBox>("AutoChk");
    getCtChk_ = layout.get<QCheckBox>("GetCTchk");
    // Moves over the frame reach the logic as pointerOverScheduler(), which needs tracking as well
    // as the filter.
    schedulerFrame_->setMouseTracking(true);
    schedulerFrame_->installEventFilter(this);
    // textEdited reports the user's typing and not setText(), so the text that render() writes
    // back does not come round again as an edit.
    connect(autCorrTime_, &QLineEdit::textEdited, this,
            [this](const QString& t) { logic_.autoCorrectTextEdited(t.toStdString()); });
    connect(autoChk_, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { logic_.autoCorrectClicked(on); }); });
    connect(getCtChk_, &QCheckBox::clicked, this,
            [this](bool on) { act([this, on] { logic_.fetchNewsletterClicked(on); }); });
}

// Starts at the height without the proxy fields, which are built regardless; render() then sets
// the height from v.connectionHeight.
void PrefsFrm::buildConnectionFrame() {
    // clang-format off
    const Layout layout(this, {
        frameRow("Frame4", QT_TRANSLATE_NOOP("zarv", "Internet Connection"), 4020, kConnectionWithoutProxy),
        {Kind::Radio, "DirectOpt", "Frame4", {120, 285, 1000, 255}, QT_TRANSLATE_NOOP("zarv", "Direct"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "connect directly to internet")},
        {Kind::Radio, "Proxy", "Frame4", {1140, 285, 1000, 255}, QT_TRANSLATE_NOOP("zarv", "Proxy"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "connect via proxy server")},
        {Kind::Radio, "SystemOpt", "Frame4", {2160, 285, 1100, 255}, QT_TRANSLATE_NOOP("zarv", "System"), &kOptionLook, QT_TRANSLATE_NOOP("zarv", "use system defaults")},
        helpRow("HlpImg3", "Frame4", kConnectionHelp, 3450, 270),
        {Kind::Label, "Label2", "Frame4", {120, 645, 3000, 225}, kProxyLabel, &kOptionLook},
        {Kind::TextBox, "Text1", "Frame4", {120, 870, 3560, 285}, nullptr, nullptr, QT_TRANSLATE_NOOP("zarv", "only required if you connect via a proxy server")},
    });
    // clang-format on
    connectionFrame_ = layout.get<QGroupBox>("Frame4");
    directOpt_ = layout.get<QRadioButton>("DirectOpt");
    proxyOpt_ = layout.get<QRadioButton>("Proxy");
    systemOpt_ = layout.get<QRadioButton>("SystemOpt");
    proxyLabel_ = layout.get<QLabel>("Label2");
    proxyText_ = layout.get<QLineEdit>("Text1");
    // The logic cuts the text at its 30 characters, so it can say it did; a box that
    // cut it itself would drop the end of a pasted address without a word.
    proxyText_->setMaxLength(kProxyTextLength * 8);
    connectConnectionFrame();
}

void PrefsFrm::connectConnectionFrame() {
    // As with the background buttons, a group is used so that select() can leave all three
    // unchecked when the view names no connection.
    connectionGroup_ = new QButtonGroup(this);
    for (QRadioButton* b : {directOpt_, proxyOpt_, systemOpt_})
        connectionGroup_->addButton(b);
    connect(directOpt_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.directClicked(); }); });
    connect(proxyOpt_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.proxyClicked(); }); });
    connect(systemOpt_, &QRadioButton::clicked, this,
            [this] { act([this] { logic_.systemConnectionClicked(); }); });
    connect(proxyText_, &QLineEdit::textEdited, this, [this](const QString& t) {
        act([this, t] { logic_.proxyTextEdited(t.toStdString()); });
    });
}

// Brings every widget into line with the logic's view. It can be called at any time after
// construction and repeated freely, since it only writes state and its changes do not trigger the
// handlers.
void PrefsFrm::render() {
    const PrefsView& v = logic_.view();
    setHeightTwips(startupFrame_, v.startupHeight);
    startOptCmd_->setText(forms::tr(v.startOptCaption));
    setHeightTwips(displayFrame_, v.displayHeight);
    clkDisCmd_->setText(forms::tr(v.clkDisCaption));
    setHeightTwips(connectionFrame_, v.connectionHeight);

    // Checking one button of each pair unchecks its sibling, so naming the chosen one is enough.
    // Any start value but Taskbar shows as desktop, and any minimized value but Clock3Time as
    // local time.
    setChecked(v.start == PrefsView::Start::Taskbar ? minOpt_ : normOpt_, true);
    setChecked(v.minimized == PrefsView::Minimized::Clock3Time ? option1_ : option3_, true);
    setChecked(stChk_, v.trayChecked);
    // A background that is neither Black nor System gives nullptr, which makes select() clear both
    // buttons.
    select(backgroundGroup_, v.background == PrefsView::Background::Black    ? black_
                             : v.background == PrefsView::Background::System ? option2_
                                                                             : nullptr);
    select(connectionGroup_, v.connection == PrefsView::Connection::Direct   ? directOpt_
                             : v.connection == PrefsView::Connection::Proxy  ? proxyOpt_
                             : v.connection == PrefsView::Connection::System ? systemOpt_
                                                                             : nullptr);

    // These boxes can be grey, so they need setCheckState() and their own blocker; the
    // setChecked() helper handles only on and off.
    for (auto [box, state] : {std::pair{autoChk_, v.autoCorrect}, {getCtChk_, v.fetchNewsletter}}) {
        const QSignalBlocker block(box);
        box->setCheckState(toQt(state));
    }
    autCorrTime_->setEnabled(v.schedulerControlsEnabled);
    getCtChk_->setEnabled(v.schedulerControlsEnabled);
    // Written only when the text differs, because setText() moves the cursor to the end and would
    // disturb someone typing in the middle.
    if (autCorrTime_->text() != q(v.autoCorrectText))
        autCorrTime_->setText(q(v.autoCorrectText));
    if (proxyText_->text() != q(v.proxyText))
        proxyText_->setText(q(v.proxyText));
    // The label doubles as the place for error messages: a problem replaces its caption and turns
    // it red, and both return to normal once the problem text is empty.
    proxyLabel_->setText(v.proxyProblem.empty() ? forms::tr(kProxyLabel)
                                                : forms::tr(v.proxyProblem));
    setTextColour(proxyLabel_, v.proxyProblem.empty() ? kDarkBlue : QColor(192, 0, 0));

    for (std::size_t i = 0; i < startupChecks_.size(); ++i) {
        const QSignalBlocker block(startupChecks_[i]);
        startupChecks_[i]->setCheckState(toQt(v.startupChecks[i]));
        // Only boxes with an entry in accessoryEnabled are enabled or disabled; those beyond its
        // end keep their state. The check also keeps the index within range.
        if (i < v.accessoryEnabled.size())
            startupChecks_[i]->setEnabled(v.accessoryEnabled[i]);
    }

    // Refilled only when the number of styles changes, so an ordinary render() keeps the scroll
    // position and the selection.
    if (customClockLst_->count() != static_cast<int>(v.customStyles.size())) {
        customClockLst_->clear();
        // One number fills the box; the scroll bar's arrows step through them.
        const int row = customClockLst_->height() - 2 * customClockLst_->frameWidth();
        for (const std::string& s : v.customStyles) {
            // Passing the list to the constructor both appends the item and hands over its
            // ownership, so clear() frees it. With a box 20 pixels high and a frame 1 pixel wide,
            // each row is 18 pixels, exactly the visible area.
            auto* item = new QListWidgetItem(q(s), customClockLst_);
            item->setSizeHint(QSize(0, row));
            item->setTextAlignment(Qt::AlignCenter);
        }
    }
}

// Only watches: it passes hints to the logic and lets every event continue to its target through
// the base class.
bool PrefsFrm::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (watched == black_) {
        // The pointer, or the keyboard, reached Black: its click is the user's own.
        if (type == QEvent::MouseMove || type == QEvent::Enter)
            logic_.pointerOverBlack();
        if (type == QEvent::FocusIn) {
            // Focus gained by a mouse click is left out because the pointer events above already
            // cover it. Focus that returns when the window is activated again does not count as
            // the user reaching the button either.
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason || reason == Qt::OtherFocusReason)
                logic_.pointerOverBlack();
        }
    } else if (watched == schedulerFrame_ && type == QEvent::MouseMove) {
        logic_.pointerOverScheduler();
    } else if (watched == this && type == QEvent::MouseMove) {
        logic_.pointerOverBackground();
    }
    return QWidget::eventFilter(watched, event);
}

// The logic has the last word on closing. The widgets are refreshed in both cases, and before any
// message appears, so the window behind it already shows the current state.
void PrefsFrm::closeEvent(QCloseEvent* event) {
    const Preferences::CloseResult r = logic_.close();
    render();
    if (r.cancelled) {
        // Ignoring the event keeps the window open and prevents its deletion. The message is
        // optional, so a close can also be refused silently.
        event->ignore();
        if (r.message)
            platform_.messages->ask(this, forms::tr(*r.message), MessageBoxes::Buttons::Ok,
                                    MessageBoxes::Icon::None, QString());
        return;
    }
    // Deletion on close is deferred to the event loop, so the pointer would stay set for a while.
    // Clearing it now makes an open() in that gap create a new window instead of reviving the
    // closing one.
    if (openWindow == this)
        openWindow = nullptr;
    event->accept();
}

}  // namespace zarv
