/*
 * Builds the window in which the computer's clock is set by hand and which hosts the internet
 * functions. SystemTime holds the state of the entry and the caption; the window passes it ticks,
 * clicks and typing, and copies its text back into the box through showEntry. The constructor
 * first creates the controls, then loads SystemTime, and last makes the InternetPanel, which gets
 * pointers to those controls and one of the two timers. One window at a time is kept in
 * loadedWindow: load creates it, and closing clears the pointer and deletes the window.
 */
#include "timesync/syst_time_frm.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QWindow>

#include "core/time_of_day.h"
#include "forms/forms.h"

namespace zarv {
namespace {

const QColor kNavy(0, 0, 128);
const QColor kDarkBlue(0, 0, 64);

// A QPointer goes null by itself when the window is deleted, so instance() does not hand out a
// dead pointer even if the window ended without a close event.
QPointer<SystTimeFrm> loadedWindow;

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// What AutoSet hears of a setting of the clock.
ClockAnswer clockAnswer(const ClockSetResult& r) {
    // NoSuchTime and Failed share the answer after the switch. As there is no default label, a
    // newly added outcome would come out as Failed too, and a compiler that checks enum switches
    // can point to it.
    switch (r.outcome) {
        case ClockSetResult::Outcome::Set:
            return {ClockAnswer::Refusal::None, {}};
        case ClockSetResult::Outcome::NotPermitted:
            return {ClockAnswer::Refusal::NotPermitted, r.detail};
        case ClockSetResult::Outcome::NetworkTimeOn:
            return {ClockAnswer::Refusal::NetworkTimeOn, r.detail};
        case ClockSetResult::Outcome::NoSuchTime:
        case ClockSetResult::Outcome::Failed:
            break;
    }
    return {ClockAnswer::Refusal::Failed, r.detail};
}

using forms::Face;
using forms::kFillBackground;
using forms::kHidden;
using forms::Kind;
using forms::kPlain;
using forms::kWordWrap;
using forms::Layout;
using forms::Look;

const Look kStatusLook{Face::MsSansSerif, 0, kPlain, Qt::yellow, kDarkBlue};
const Look kWaitLook{Face::Arial, 36, forms::kBold, Qt::red, QColor()};

QGroupBox* frame(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* f = new QGroupBox(parent);
    f->setObjectName(QString::fromLatin1(name));
    forms::placeTwips(f, left, top, width, height);
    return f;
}

// Centred navy text, narrowed where it would not fit its lines.
QLabel* navyLabel(QWidget* parent, const char* name, const char* text) {
    // The text is translated here, so callers pass the English source marked with
    // QT_TRANSLATE_NOOP, not a translated text.
    auto* l = new forms::ClickLabel(forms::tr(text), parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    l->setWordWrap(true);
    l->setShrinkToFit(true);
    forms::setColours(l, kNavy);
    return l;
}

// Green digits on black.
QLineEdit* entryBox(QWidget* parent, const char* name, int maxLength, const char* tooltip) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setMaxLength(maxLength);
    box->setToolTip(forms::tr(tooltip));
    QPalette p = box->palette();
    p.setColor(QPalette::Text, QColor(0, 255, 0));
    p.setColor(QPalette::Base, Qt::black);
    box->setPalette(p);
    return box;
}

}  // namespace

QPixmap productLogo(int width, int height, qreal dpr) {
    // The pixmap has width x height times dpr real pixels, while the painter works in logical ones
    // once the ratio is set. For 100 x 20 at a ratio of 2 it holds 200 x 40 pixels, and the
    // measures below still refer to 100 x 20.
    QPixmap pixmap(QSize(width, height) * dpr);
    pixmap.setDevicePixelRatio(dpr);
    // A new pixmap has undefined contents, which would show in the corners outside the rounded
    // plate.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r(0, 0, width, height);
    // A dark red plate with the name in white and the year in gold.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 0, 0));
    p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), height / 3.0, height / 3.0);
    // The size is reckoned in pixels and turned into points at 96 pixels to 72 points: a height of
    // 20 gives 20 * 0.62 = 12.4 pixels, or 9.3 points.
    QFont name = forms::formFont(forms::Face::Arial, height * 0.62 * 72.0 / 96.0,
                                 forms::kBold | forms::kItalic);
    p.setFont(name);
    p.setPen(Qt::white);
    const QRectF left(r.left() + height * 0.4, r.top(), r.width() * 0.55, r.height());
    p.drawText(left, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ZARV"));
    p.setPen(QColor(255, 204, 0));
    QFont year = forms::formFont(forms::Face::Arial, height * 0.5 * 72.0 / 96.0, forms::kBold);
    p.setFont(year);
    // Starts at the left edge but ends 0.4 heights before the right one. As the year is aligned
    // right, it keeps the same margin there as the name does on the left.
    const QRectF right(r.left(), r.top(), r.width() - height * 0.4, r.height());
    p.drawText(right, Qt::AlignRight | Qt::AlignVCenter, QStringLiteral("2000"));
    return pixmap;
}

SystTimeFrm* SystTimeFrm::instance() {
    return loadedWindow.data();
}

// The arguments count only when a window is created. While one is loaded they are dropped, and the
// window keeps those of the call that made it.
SystTimeFrm* SystTimeFrm::load(AppContext& context, Platform& platform, Hooks hooks) {
    if (!loadedWindow)
        loadedWindow = new SystTimeFrm(context, platform, std::move(hooks));
    return loadedWindow.data();
}

SystTimeFrm* SystTimeFrm::open(AppContext& context, Platform& platform, Hooks hooks) {
    SystTimeFrm* w = load(context, platform, std::move(hooks));
    forms::bringToFront(w);
    return w;
}

// Context and platform are held by reference and must outlive the window. The clock, time and
// message ports are used without a null test; stacking may be null.
SystTimeFrm::SystTimeFrm(AppContext& context, Platform& platform, Hooks hooks)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      context_(context),
      platform_(platform),
      hooks_(std::move(hooks)),
      logic_(context, *platform.clock, [this](const std::string& f) { playSound(f.c_str()); }) {
    setObjectName(QStringLiteral("SystTimeFrm"));
    forms::refuseMinimise(this);
    // Closing also destroys the window, so a plain pointer from load or open must not be used
    // after that; instance() tells whether one is still loaded.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(forms::tr(kSystemTimeCaption));
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));

    // The builders have to run before the shift that follows. It moves the direct children by 480
    // / 2 = 240 twips, and nested controls go along with their parents; a direct child created
    // later would stand 240 twips too far left.
    buildManualFrame();
    buildAutoSetFrame();
    buildAutoPanel();
    buildUpdateControls();
    // The design's controls in the middle of the wider window.
    for (QWidget* c : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        c->move(c->x() + toPixels(kTitleRoomTwips / 2), c->y());

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(1000);
    linkAniTimer_.setObjectName(QStringLiteral("LinkAniTimer"));
    linkAniTimer_.setInterval(40);
    connect(&timer1_, &QTimer::timeout, this, &SystTimeFrm::timer1Tick);

    // Load.
    setWindowIcon(QApplication::windowIcon());
    // The window is made topmost only when neither check reports an alarm, so that it does not
    // cover one. Each function may be empty, and calling an empty std::function throws, hence the
    // test in front of each call.
    const bool alarmUp = (context_.alarmMessageVisible && context_.alarmMessageVisible()) ||
                         (hooks_.alarmWindowVisible && hooks_.alarmWindowVisible());
    if (!alarmUp && platform_.stacking)
        platform_.stacking->setTopmost(this);
    logic_.load(hooks_.localCaption ? hooks_.localCaption().toStdString() : std::string(),
                platform_.time->now());
    // Filled in before the connection is made: textChanged also fires for setText, and the handler
    // would write the caption to the settings and the clock window during mere loading.
    text2_->setText(q(logic_.captionText()));
    connect(text2_, &QLineEdit::textChanged, this, [this](const QString& text) {
        const std::string caption = logic_.captionEdited(text.toStdString());
        if (hooks_.showLocalCaption)
            hooks_.showLocalCaption(q(caption));
    });
    // logic_.load has just switched the running time on, so the timer starts here. showEntry then
    // fills the box at once instead of a second later.
    if (logic_.runningTime())
        timer1_.start();
    showEntry();

    InternetPanel::Hooks internet;
    internet.stepClock = [this](std::int64_t offsetNs) {
        return clockAnswer(platform_.clock->stepBy(offsetNs));
    };
    internet.showPreferences = hooks_.showPreferences;
    internet.preferencesWindow = hooks_.preferencesWindow;
    internet.refreshDatePanel = hooks_.refreshDatePanel;
    internet.newsletter = hooks_.newsletter;
    // The builders have already filled in stat, retry, wait, newsflash and health; this copy adds
    // the controls that are also members of the window. The panel comes last because it is handed
    // them all.
    InternetPanel::Controls controls = panelControls_;
    controls.frame1 = frame1_;
    controls.frame2 = frame2_;
    controls.autoPanel = autoPanel_;
    controls.autoSet = autoSetBtn_;
    controls.dstUpdate = uptdDstChk_;
    controls.logo = image1_;
    controls.indicator = linkAniImg_;
    internet_ =
        new InternetPanel(this, controls, linkAniTimer_, context_, platform_, std::move(internet));
}

void SystTimeFrm::buildManualFrame() {
    frame1_ = frame(this, "Frame1", 90, -30, 3225, 1575);
    auto* label =
        navyLabel(frame1_, "Label1(0)",
                  QT_TRANSLATE_NOOP(
                      "zarv", "To manually adjust your computer's clock, enter the new time..."));
    forms::placeTwips(label, 60, 150, 3075, 495);

    text1_ = entryBox(
        frame1_, "Text1", kTimeEntryLength,
        QT_TRANSLATE_NOOP(
            "zarv", "Click here to manually enter new time in 24hr format via your keyboard."));
    text1_->setAlignment(Qt::AlignCenter);
    text1_->setFont(forms::formFont(forms::Face::MsSansSerif, 9.75, forms::kBold));
    forms::placeTwips(text1_, 150, 720, 1335, 375);
    text1_->installEventFilter(this);
    // textEdited comes from the user's typing and not from setText, so the time that showEntry
    // writes each second does not stop the running time.
    connect(text1_, &QLineEdit::textEdited, this, [this](const QString& text) {
        logic_.entryEdited(text.toStdString());
        if (!logic_.runningTime())
            timer1_.stop();
    });

    text2_ = entryBox(frame1_, "Text2", kLocalCaptionLength,
                      QT_TRANSLATE_NOOP("zarv", "caption for local clock"));
    forms::placeTwips(text2_, 1620, 780, 1425, 285);
    forms::shrinkToFit(text2_);

    auto* help = new forms::HelpIcon(frame1_, "HlpImg2", QCoreApplication::translate("zarv", "Get Help"), context_,
                                     [] { return std::string("Adjusting the System Clock"); });
    forms::placeTwips(help, 3000, 450, 240, 240);

    command1_ = new QPushButton(QCoreApplication::translate("zarv", "&Keep This Setting"), frame1_);
    command1_->setObjectName(QStringLiteral("Command1"));
    forms::placeTwips(command1_, 150, 1200, 2895, 315);
    connect(command1_, &QPushButton::clicked, this, &SystTimeFrm::keepClicked);
}

void SystTimeFrm::buildAutoSetFrame() {
    // Between the manual frame and the foot strip, ending where the AutoSet panel that
    // replaces both frames ends; laid out as the manual frame is.
    frame2_ = frame(this, "Frame2", 90, 1560, 3225, 1035);
    auto* label = navyLabel(
        frame2_, "Label1(1)",
        QT_TRANSLATE_NOOP("zarv",
                          "or if you have an internet connection you can use the Auto Set and "
                          "Update features."));
    forms::placeTwips(label, 60, 120, 2910, 525);  // clear of the help icon

    autoSetBtn_ = new QPushButton(QCoreApplication::translate("zarv", "&AutoSet and Updates"), frame2_);
    autoSetBtn_->setObjectName(QStringLiteral("AutoSetBtn"));
    autoSetBtn_->setToolTip(QCoreApplication::translate("zarv", "internet updates"));
    forms::placeTwips(autoSetBtn_, 150, 675, 2925, 315);

    auto* help = new forms::HelpIcon(frame2_, "HlpImg3", QCoreApplication::translate("zarv", "Get Help"), context_,
                                     [] { return std::string("AutoSet and Updates"); });
    forms::placeTwips(help, 3000, 420, 240, 240);
}

void SystTimeFrm::buildAutoPanel() {
    // Made here and not beside the constant looks above, because its text colour is taken from
    // this window's palette at run time.
    const Look flashLook{Face::Arial, 8.25,
                         kPlain,      palette().color(QPalette::Dark),
                         QColor(),    Qt::AlignHCenter | Qt::AlignTop};
    // Covers both frames while AutoSet runs; hidden until then.
    // clang-format off
    const Layout layout(this, {
        {Kind::Panel, "AutoPanel", nullptr, {60, 60, 3285, 2535}, nullptr, nullptr, nullptr, kFillBackground | kHidden},
        {Kind::List, "Stat", "AutoPanel", {120, 60, 2985, 1425}, nullptr, &kStatusLook},
        {Kind::Button, "Command2", "AutoPanel", {2040, 1830, 1035, 345}, QT_TRANSLATE_NOOP("zarv", "&Retry"), nullptr, QT_TRANSLATE_NOOP("zarv", "click here to try again if necessary.")},
        forms::helpIconRow("HelpImg", "AutoPanel", {2820, 1530, 240, 240}, nullptr, context_, [] { return std::string("Using The AutoSet Function"); }),
        {Kind::Label, "WaitLbl", "AutoPanel", {50, 1560, 2025, 885}, QT_TRANSLATE_NOOP("zarv", "WAIT"), &kWaitLook, nullptr, kHidden},
        {Kind::Label, "Label2", "AutoPanel", {90, 1530, 1875, 840}, QT_TRANSLATE_NOOP("zarv", "Newsflashes, when available, appear here  when using Auto-Set to set the system time."),
         &flashLook, QT_TRANSLATE_NOOP("zarv", "Newsflash Area"), kWordWrap},
    });
    // clang-format on
    autoPanel_ = layout.get("AutoPanel");
    panelControls_.stat = layout.get<QListWidget>("Stat");
    panelControls_.retry = layout.get<QPushButton>("Command2");
    panelControls_.wait = layout.get<QLabel>("WaitLbl");
    panelControls_.newsflash = layout.get<QLabel>("Label2");
    // This help icon answers the press of any button, not a click.
    auto* help = layout.get<forms::HelpIcon>("HelpImg");
    // A moved-from std::function may still hold its target, so onClick is cleared explicitly;
    // otherwise a press and its click could both open the help.
    help->onPress = std::move(help->onClick);
    help->onClick = nullptr;
}

void SystTimeFrm::buildUpdateControls() {
    uptdDstChk_ = new QCheckBox(QCoreApplication::translate("zarv", "DST Update"), this);
    uptdDstChk_->setObjectName(QStringLiteral("UptdDSTchk"));
    uptdDstChk_->setFont(forms::formFont(forms::Face::SmallFonts, 6.75));
    forms::placeTwips(uptdDstChk_, 1500, 2730, 1305, 255);
    uptdDstChk_->hide();

    image1_ = new forms::PictureControl(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setToolTip(QCoreApplication::translate("zarv", "double-click for ZARV TIMES and file updates."));
    forms::placeTwips(image1_, 120, 2760, 1155, 210);
    // Drawn after the placing, since the logo takes its size in pixels from the control.
    image1_->setPicture(productLogo(image1_->width(), image1_->height(), devicePixelRatioF()));

    // How the clock is kept, and after an AutoSet run how far it was from the source.
    auto* health = new forms::ClickLabel(QString(), this);
    health->setObjectName(QStringLiteral("HealthLbl"));
    health->setTextFormat(Qt::PlainText);  // a host name from the configuration
    health->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    health->setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));
    health->setShrinkToFit(true);
    forms::setColours(health, kNavy);
    forms::placeTwips(health, 90, 3030, 3225, 390);
    panelControls_.health = health;

    linkAniImg_ = new forms::PictureControl(this);
    linkAniImg_->setObjectName(QStringLiteral("LinkAniImg"));
    linkAniImg_->setToolTip(QCoreApplication::translate("zarv", "double-click to stop transfer"));
    forms::placeTwips(linkAniImg_, 2940, 2680, 285, 255);
}

void SystTimeFrm::timer1Tick() {
    logic_.timerTick(platform_.time->now());
    showEntry();
}

void SystTimeFrm::showEntry() {
    const QString text = q(logic_.entryText());
    // setText moves the cursor to the end and drops the selection, so an unchanged text is left
    // alone.
    if (text1_->text() != text)
        text1_->setText(text);
}

void SystTimeFrm::keepClicked() {
    // The window may be closed and deleted while the call below waits. self is then null, and no
    // member may be touched any more, not even to show the warning.
    QPointer<SystTimeFrm> self(this);
    // The time service may ask for a password meanwhile; events still run.
    const SystemTime::KeepResult r = logic_.keepClicked();
    if (!self)
        return;
    if (r.warning) {
        platform_.messages->ask(this, q(r.warning->text), MessageBoxes::Buttons::Ok,
                                MessageBoxes::Icon::Exclamation, q(r.warning->title));
        return;
    }
    if (r.closeWindow)
        close();
}

void SystTimeFrm::closeEvent(QCloseEvent* event) {
    logic_.closing();
    internet_->closing();
    linkAniTimer_.stop();
    timer1_.stop();
    // WA_DeleteOnClose deletes later, from the event loop, so the QPointer is not null by itself
    // yet. Clearing it here makes a load() in the meantime create a new window instead of
    // returning the closing one.
    if (loadedWindow == this)
        loadedWindow = nullptr;
    event->accept();
}

void SystTimeFrm::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (QWindow* w = windowHandle()) {
        // Expose events go to the QWindow and not to the widget, and it exists by the time the
        // widget is shown. Showing can happen repeatedly; removing a filter that is not installed
        // does nothing, so the pair works the first time too.
        w->removeEventFilter(this);
        w->installEventFilter(this);
    }
}

bool SystTimeFrm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text1_ && event->type() == QEvent::MouseButtonPress) {
        // Stops the running time before anything is typed, so that the next tick does not write
        // over the entry.
        logic_.entryClicked();
        timer1_.stop();
    } else if (watched == windowHandle() && event->type() == QEvent::Expose &&
               windowHandle()->isExposed()) {
        // The window is drawn again (shown, uncovered, restored).
        logic_.painted();
    }
    // The base returns false, so watched events still reach their targets: the click that stops
    // the time also places the cursor.
    return QWidget::eventFilter(watched, event);
}

void SystTimeFrm::playSound(const char* file) {
    forms::playSound(context_, platform_, file);
}

}  // namespace zarv
