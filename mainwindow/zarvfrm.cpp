#include "mainwindow/zarvfrm.h"

#include <QApplication>
#include <algorithm>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QScreen>

#include "core/face_style.h"
#include "core/twips.h"
#include "core/window_fit.h"
#include "forms/forms.h"
#include "mainwindow/accessories.h"
#include "mainwindow/clock_pointer.h"
#include "mainwindow/colours.h"
#include "mainwindow/corner_probe.h"
#include "mainwindow/dials.h"
#include "mainwindow/menu_frm.h"
#include "platform/iconic_quiet.h"
#include "platform/time_source.h"
#include "platform/window_blit.h"
#include "platform/window_exposure.h"

namespace zarv {
namespace {

using forms::Face;
using forms::formFont;
using forms::kBold;

// Runs a hook of another window, when that window is there.
template <class Hook>
void call(const Hook& hook) {
    if (hook)
        hook();
}

}  // namespace

// ---------------------------------------------------------------------------------------
ZarvFrm::ZarvFrm(AppContext& app, Platform& platform, ClockWindowHooks hooks)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      app_(app),
      platform_(platform),
      hooks_(std::move(hooks)),
      timer_(this) {
    setObjectName(QStringLiteral("zarvfrm"));
    setCaption(QStringLiteral(" ZARV 2000"));
    buildControls();
    corner_ = new CornerProbe(this);
    exposure_ = new WindowExposure(this);
    // Minimised with the time in the caption, the window manager answers each change.
    new IconicQuiet(this);
    blitter_ = std::make_unique<WindowBlitter>(this);
    // While nobody can see the faces they are not drawn at all; their pixels otherwise go
    // to the screen past the window's own repaint. When the window is seen again, faces
    // left behind are drawn in full for the time now, and every face is painted again.
    connect(exposure_, &WindowExposure::exposedAgain, this, [this] {
        if (facesBehind_) {
            facesBehind_ = false;
            memory_.lastMinute = -1;
            memory_.secondHandX = TickMemory::kNoSecondHand;
            tick();
        }
        for (auto* f : ui_.faces)
            f->repaintAll();
    });
    connect(&timer_, &SecondTimer::tick, this, &ZarvFrm::tick);
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState state) {
                if (state == Qt::ApplicationActive)
                    timer_.setEveryMinute(false);
            });
    actTimer_.setInterval(60000);
}

ZarvFrm::~ZarvFrm() = default;

// Every control reports its mouse actions to the handlers of this window, by its name.
void ZarvFrm::watch(QWidget* w) {
    // Each control has its own mouse events: a move over a label must not also count as
    // one over the panel under it.
    if (w != this)
        w->setAttribute(Qt::WA_NoMousePropagation);
    const QString name = w == this ? QStringLiteral("zarvfrm") : w->objectName();
    forms::MouseHandlers& h = forms::reportMouse(w);
    h.onPress = [this, name](MouseButton b) { onMousePress(name, b); };
    h.onClick = [this, name](MouseButton b) {
        if (b == MouseButton::Left)
            onClick(name);
    };
    h.onDoubleClick = [this, name](MouseButton b) {
        if (b == MouseButton::Left)
            onDoubleClick(name);
    };
    h.onMove = [this, name](Qt::MouseButtons buttons) { onMouseMove(name, buttons); };
    // The mouse never clicks a button here (its presses go to the handlers above): a click
    // comes from the keyboard, and does what the mouse does, the focus staying put.
    if (auto* button = qobject_cast<QAbstractButton*>(w)) {
        if (button == ui_.pin) {
            connect(button, &QAbstractButton::pressed, this,
                    [this] { pinWasIn_ = ui_.pin->isChecked(); });
            connect(button, &QAbstractButton::clicked, this, [this] {
                if (pinWasIn_)
                    releaseFloat();
                else
                    pinOnTop();
            });
            return;
        }
        connect(button, &QAbstractButton::clicked, this, [this, name, button] {
            onMousePress(name, MouseButton::Left);
            onClick(name);
            if (button->isVisible())
                button->setFocus(Qt::TabFocusReason);
        });
    }
}

void ZarvFrm::buildControls() {
    forms::setBackground(this, toQColor(0x00C0C0C0));
    setAutoFillBackground(true);
    setFont(formFont(Face::MsSansSerif, 8.25, kBold));
    // Esc must not end the program; it closes the pop-up menu as any key does.
    forms::setKeepOnEscape(this);
    watch(this);
    ui_ = buildClockControls(this);
    for (QWidget* w : ui_.pointed)
        watch(w);
    describeFaces();
}

void ZarvFrm::describeFace(int clockIndex) {
    FaceWidget* f = face(clockIndex);
    const QString time = timeLabel(clockIndex)->text();
    const QString name =
        tr("Clock %1, %2, %3").arg(clockIndex + 1).arg(captionLabel(clockIndex)->text(), time);
    if (f->accessibleName() != name)
        f->setAccessibleName(name);
    forms::setAccessibleValue(f, time);
}

void ZarvFrm::describeFaces() {
    for (int i = 0; i < kClockCount; ++i)
        describeFace(i);
}

// ---------------------------------------------------------------------------------------
// Window size in twips as stored: the frame is included, so a stored size restores the
// same window.
int ZarvFrm::windowHeightTwips() const {
    return storedSideTwips(app_.settings->windowHeight, height(), kFrameHeightTwips);
}

int ZarvFrm::windowWidthTwips() const {
    return storedSideTwips(app_.settings->windowWidth, width(), kFrameWidthTwips);
}

void ZarvFrm::setWindowHeightTwips(int twips) {
    app_.settings->windowHeight = wrap16(twips);
    setFixedSize(width(), std::max(1, toPixels(twips - kFrameHeightTwips)));
    onResizeRule();
}

void ZarvFrm::setWindowWidthTwips(int twips) {
    app_.settings->windowWidth = wrap16(twips);
    setFixedSize(std::max(1, toPixels(twips - kFrameWidthTwips)), height());
}

// ---------------------------------------------------------------------------------------
void ZarvFrm::startUp() {
    AppSettings& s = *app_.settings;
    RunState& run = *app_.run;
    // The single-instance check has run before the window was made.
    for (int i = kClockB; i <= kClockG; ++i)
        ui_.days[static_cast<std::size_t>(i)]->clear();
    DoCalDate();
    app_.loadSettings();
    applyLabelColours();

    fitStoredSize();
    ui_.captions[kClockA]->setText(QString::fromStdString(s.clocks[kClockA].caption));
    if (s.hasRunBefore == 0) {
        s.windowHeight = kFirstRunHeight;
        s.windowWidth = kWideWidth;
        setWindowHeightTwips(kFirstRunHeight);
        s.datePanelShown = 0;
        call(hooks_.openGettingStarted);
    }
    layOutAsStored();

    memory_.lastMinute = -1;
    labelsShown_ = {};
    UpdateCaptions();
    if (ui_.captions[kClockD]->text().isEmpty() && s.hasRunBefore == 0) {
        const char* const welcome[] = {"TO", "ZARV", "WORLD", "CLOCKS"};  // after "WELCOME"
        for (int i = kClockD; i <= kClockG; ++i)
            captionLabel(i)->setText(QString::fromLatin1(welcome[i - kClockD]));
        describeFaces();
    }
    if (s.startMinimized == kTrue) {
        minimizeWindow();
    } else {
        show();
    }
    // Showing the window is its first resize: the caption loses the design's leading
    // blank, and a window started minimized may go to the tray.
    shownOnce_ = true;
    onResizeRule();
    run.autoCorrectState = 0;
    if (s.autoCorrectEnabled == kTrue)
        actTimer_.start();
    detectAccessories();

    tick();
    timer_.start();
}

void ZarvFrm::fitStoredSize() {
    AppSettings& s = *app_.settings;
    const WindowSize usable = usableSize({s.windowWidth, s.windowHeight}, s.analoguesHidden);
    s.windowWidth = wrap16(usable.width);
    s.windowHeight = wrap16(usable.height);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect a = screen->availableGeometry();
        if (!a.isEmpty())
            fitWindowToScreen(
                s, {toTwips(a.x()), toTwips(a.y()), toTwips(a.width()), toTwips(a.height())});
    }
}

void ZarvFrm::layOutAsStored() {
    const AppSettings& s = *app_.settings;
    applyAnalogueLayout();
    setWindowHeightTwips(s.windowHeight);
    if (startsWide(s.windowWidth))
        showWidth(true);
    setWindowWidthTwips(s.windowWidth);
    move(toPixels(s.windowLeft), toPixels(s.windowTop));
    keepOnScreen();
    ColChg();
    if (s.datePanelShown == 0)
        ui_.datePanel->hide();
    for (int i = kClockB; i <= kClockG; ++i)
        face(i)->setDial(face(kClockA)->dial());
    setWindowHeightTwips(s.windowHeight);
    showArrows(arrowsAtStart(s.windowHeight, s.analoguesHidden));
}

void ZarvFrm::keepOnScreen() {
    // A place saved on a screen that is gone, or mostly over an edge, would leave the
    // window out of reach or show only a corner: it comes back wholly onto the screen that
    // holds most of it (the primary one when none does). A window hanging a little over an
    // edge (the rest still on a screen) is the user's choice and stays.
    constexpr int kLeastPercentOnScreen = 80;
    const QRect frame(pos(), size() + QSize(2, toPixels(kFrameHeightTwips)));
    const WindowRect outer{frame.x(), frame.y(), frame.width(), frame.height()};
    auto areaOf = [](const QScreen* screen) {
        const QRect a = screen->availableGeometry();
        return ScreenArea{a.x(), a.y(), a.width(), a.height()};
    };
    const QScreen* most = nullptr;
    int mostPercent = 0, percentOnScreens = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const int percent = percentInArea(outer, areaOf(screen));
        percentOnScreens += percent;
        if (percent > mostPercent) {
            most = screen;
            mostPercent = percent;
        }
    }
    if (percentOnScreens >= kLeastPercentOnScreen)
        return;
    if (!most)
        most = QGuiApplication::primaryScreen();
    if (!most)
        return;
    const WindowRect fitted = fitRectInArea(outer, areaOf(most));
    move(fitted.left, fitted.top);
    app_.settings->windowLeft = toTwips(x());
    app_.settings->windowTop = toTwips(y());
}

void ZarvFrm::detectAccessories() {
    RunState& run = *app_.run;
    // A missing accessory is simply absent; looking for it leaves the folder as it was.
    const auto sizes = accessoryFileSizes(run.appFolder);
    const AccessoriesFound found = findAccessories(sizes);
    for (std::size_t i = 0; i < ui_.accessories.size(); ++i)
        if (found.present[i])
            ui_.accessories[i]->show();
    run.accessoryPresence = found.presence;
    for (int n = 1; n <= kAccessoryCount; ++n)
        if (sizes[static_cast<std::size_t>(n - 1)])
            platform_.files->setHiddenOnly(run.appFolder + accessoryFile(n));
    if (hooks_.launchStartupItems)
        hooks_.launchStartupItems();
}

// ---------------------------------------------------------------------------------------
void ZarvFrm::ChangeWinwidth() {
    playB();
    AppSettings& s = *app_.settings;
    const int width = widthAfterPress(s.windowWidth);
    setWindowWidthTwips(width);
    showWidth(width == kWideWidth);
    parkFocus();
    s.windowWidth = wrap16(windowWidthTwips());
}

void ZarvFrm::showWidth(bool wide) {
    const StripWidth strip = stripWidth(wide);
    ui_.width->setToolTip(forms::tr(strip.widthTip));
    forms::setLeftTwips(ui_.strip, strip.stripLeft);
    wide_ = wide;
}

void ZarvFrm::parkFocus() {
    ui_.focusKeeper->setFocus();
}

void ZarvFrm::UpdateCaptions() {
    auto& clocks = app_.settings->clocks;
    if (clocks[kClockC].caption.empty())
        clocks[kClockC].caption = "WELCOME";
    if (ui_.captions[kClockA]->text().isEmpty())
        ui_.captions[kClockA]->setText(QStringLiteral("LOCAL"));
    ui_.captions[kClockB]->setText(QStringLiteral("GMT / UTC"));
    pushClockCaptions();
}

void ZarvFrm::pushClockCaptions() {
    const auto& clocks = app_.settings->clocks;
    for (int i = kClockC; i <= kClockG; ++i)
        captionLabel(i)->setText(QString::fromStdString(clocks[index(i)].caption));
    // The welcome reads whole or not at all: while clock 3 keeps its "WELCOME" and clocks
    // 4 to 7 have no captions of their own, they show the rest of it (labels only, as at
    // the first start), so an Apply or a restart never leaves a lone "WELCOME".
    bool uncaptioned = clocks[kClockC].caption == "WELCOME";
    for (int i = kClockD; i <= kClockG; ++i)
        uncaptioned = uncaptioned && clocks[index(i)].caption.empty();
    if (uncaptioned) {
        const char* const welcome[] = {"TO", "ZARV", "WORLD", "CLOCKS"};  // after "WELCOME"
        for (int i = kClockD; i <= kClockG; ++i)
            captionLabel(i)->setText(QString::fromLatin1(welcome[i - kClockD]));
    }
    describeFaces();
}

void ZarvFrm::applyLabelColours() {
    showLabelColours(ui_, app_.settings->digitalColour, app_.settings->dayColour);
}

void ZarvFrm::applyAnalogueLayout() {
    const std::int16_t stored = app_.settings->analoguesHidden;
    if (stored == kTrue || stored == kFalse) {  // a stray stored value leaves them alone
        const bool hidden = stored == kTrue;
        forms::setTopTwips(ui_.panel, analoguePanelTop(hidden));
        showArrows(analogueArrows(shownArrows(), hidden));
        ui_.downGreen->setToolTip(forms::tr(downGreenTip(hidden)));
    }
    app_.saveSettings();
}

void ZarvFrm::DoCalDate() {
    const LocalTime now = platform_.time->now();
    const QDate today = toQDate(now);
    const QLocale locale = QLocale::system();
    ui_.date->setText(QString::number(today.day()));
    ui_.weekday->setText(locale.dayName(today.dayOfWeek(), QLocale::LongFormat));
    ui_.month->setText(locale.standaloneMonthName(today.month()));
    ui_.year->setText(QString::number(today.year()));
    calendarDate_ = today;
}

void ZarvFrm::ColChg() {
    AppSettings& s = *app_.settings;
    QImage dial = ui_.dials[0];
    if (const auto style = faceStyleFor(s.faceStyle)) {
        s.handColour = style->handColour;
        s.secondHandColour = style->secondHandColour;
        if (style->dial != Dial::Custom) {
            dial = ui_.dials[static_cast<std::size_t>(style->dial)];
        } else {
            // A missing or broken custom picture leaves the white dial, and the user is
            // told once why.
            std::string why;
            const QImage custom = readCustomDial(app_.run->appFolder, &why);
            if (!custom.isNull())
                dial = custom;
            else if (!customDialProblemTold_) {
                customDialProblemTold_ = true;
                platform_.messages->ask(
                    isVisible() ? this : nullptr,
                    tr("The custom clock face %1 cannot be used (%2), so the white face is "
                       "shown.")
                        .arg(QString::fromStdString(app_.run->appFolder + kCustomDialFile),
                             QString::fromStdString(why)),
                    MessageBoxes::Buttons::Ok, MessageBoxes::Icon::Exclamation, QString());
            }
        }
    }
    showColourScheme(this, ui_, colourSchemeFor(s.darkPanel), dial);
    memory_.secondHandX = TickMemory::kNoSecondHand;  // the new dials carry no hand
}

// ---------------------------------------------------------------------------------------
void ZarvFrm::tick() {
    const LocalTime now = platform_.time->now();
    runTick(
        now, app_.settings->clocks, *app_.run, memory_, [this] { return corner_->isWhite(); },
        tickResult_);
    applyTickToLabels(now, tickResult_);
    drawOps(tickResult_);
    updateMinimizedCaption(now);
    if (hooks_.afterTick)
        hooks_.afterTick(now);
    timer_.setEveryMinute(onlyMinutesShow());
}

bool ZarvFrm::onlyMinutesShow() const {
    // Times and days change on the minute; only the faces and a minimised caption with
    // seconds change within one. While neither can be seen, and nobody is working in a
    // window of this program (whose changes should show at once), a tick a minute keeps
    // everything as it would be.
    if (exposure_->exposed())
        return false;
    if (minimisedNow() && app_.settings->minimizedCaptionMode == 0)
        return false;
    if (hooks_.programActive)
        return !hooks_.programActive();
    return QGuiApplication::applicationState() != Qt::ApplicationActive;
}

QString ZarvFrm::dayName(const QLocale& locale, const LocalTime& now, int dayOffset) const {
    const QDate d = toQDate(now).addDays(dayOffset);
    return locale.dayName(d.dayOfWeek(), QLocale::ShortFormat);
}

void ZarvFrm::applyTickToLabels(const LocalTime& now, const TickResult& r) {
    // Only labels whose text changes are written: times once a minute, days once a day.
    const LabelChanges changes = labelChanges(labelsShown_, now, r);
    if (changes.any()) {
        const QLocale locale = QLocale::system();
        for (int i = 0; i < kClockCount; ++i) {
            const auto n = static_cast<std::size_t>(i);
            if (changes.times & (1u << i)) {
                ui_.times[n]->setText(QString::fromStdString(r.clocks[n].time));
                describeFace(i);
            }
            if (changes.days & (1u << i))
                ui_.days[n]->setText(dayName(locale, now, r.clocks[n].dayOffset));
        }
    }
    if (r.localDayRefreshed && calendarDate_ != toQDate(now))
        DoCalDate();
}

void ZarvFrm::drawOps(const TickResult& r) {
    // Each face draws its share with one painter and only what changed goes to the
    // screen. Unseen faces wait: they are drawn in full when the window is seen again.
    if (!exposure_->exposed()) {
        facesBehind_ = true;
        return;
    }
    const AppSettings& s = *app_.settings;
    for (int i = 0; i < kClockCount; ++i) {
        FaceWidget* f = face(i);
        f->surface().drawTick(r.ops, i, s.handColour, s.secondHandColour);
        const QRect changed = f->surface().takeChanged();
        if (!changed.isEmpty() && !blitter_->put(f, f->surface().image(), changed))
            f->update(changed);
    }
    blitter_->flush();
}

void ZarvFrm::updateMinimizedCaption(const LocalTime& now) {
    if (!minimisedNow())
        return;
    QString caption;
    const std::int16_t mode = app_.settings->minimizedCaptionMode;
    if (mode == 0)
        caption = caption_.localTime(now);
    else if (mode == -1)
        caption = QString::fromStdString(clock3Caption(ui_.times[kClockC]->text().toStdString(),
                                                       ui_.captions[kClockC]->text().toStdString(),
                                                       ui_.days[kClockC]->text().toStdString()));
    else
        return;
    if (caption_.text() != caption)
        setCaption(caption);
}

void ZarvFrm::setCaption(const QString& text) {
    if (caption_.show(text, minimisedNow()))
        emit captionChanged();
}

// ---------------------------------------------------------------------------------------
void ZarvFrm::playB() {
    platform_.sound->play(app_.soundPath("b.wav"));
}

void ZarvFrm::pinOnTop() {
    ui_.pin->setChecked(true);
    floatOnTop();
}

bool ZarvFrm::floating() const {
    return ui_.pin->isChecked();
}

void ZarvFrm::floatOnTop() {
    if (hooks_.alarmMessageVisible && hooks_.alarmMessageVisible())
        return;
    if (!(hooks_.alarmWindowVisible && hooks_.alarmWindowVisible()))
        playB();
    platform_.stacking->setTopmost(this);
    ui_.pin->setToolTip(QCoreApplication::translate("zarv", "double-click to release"));
    ui_.captions[kClockA]->setToolTip(QCoreApplication::translate("zarv", "double-click to release"));
}

void ZarvFrm::releaseFloat() {
    if (!(hooks_.alarmWindowVisible && hooks_.alarmWindowVisible()))
        playB();
    QRadioButton* option = ui_.pin;
    if (option->isChecked()) {
        option->setToolTip(QCoreApplication::translate("zarv", "Click to float ZARV on top"));
        ui_.captions[kClockA]->setToolTip(QCoreApplication::translate("zarv", "Double-click to float ZARV on top"));
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    platform_.stacking->clearTopmost(this);
}

void ZarvFrm::pressArrow(StripArrow arrow) {
    AppSettings& s = *app_.settings;
    const int h = windowHeightTwips();
    if (arrow == StripArrow::UpGrey)
        s.windowHeight = wrap16(h);
    const ArrowPress p =
        zarv::pressArrow(arrow, {h, s.analoguesHidden, shownArrows()}, isMinimized());
    if (p.resized)
        setWindowHeightTwips(p.rows.height);
    showArrows(p.rows.arrows);
    if (p.rows.analoguesHidden != s.analoguesHidden) {
        s.analoguesHidden = p.rows.analoguesHidden;
        applyAnalogueLayout();
    }
    playB();
}

StripArrows ZarvFrm::shownArrows() const {
    return {!ui_.upGreen->isHidden(), !ui_.downGreen->isHidden(), !ui_.downRed->isHidden()};
}

void ZarvFrm::showArrows(const StripArrows& arrows) {
    ui_.upGreen->setVisible(arrows.upGreen);
    ui_.downGreen->setVisible(arrows.downGreen);
    ui_.downRed->setVisible(arrows.downRed);
}

void ZarvFrm::showDatePanel(bool shown) {
    ui_.datePanel->setVisible(shown);
    app_.settings->datePanelShown = shown ? kTrue : kFalse;
}

// ---------------------------------------------------------------------------------------
void ZarvFrm::onMousePress(const QString& name, MouseButton button) {
    if (button == MouseButton::Right) {
        openMenuFrom(name);
        return;
    }
    if (button != MouseButton::Left)
        return;
    static const std::map<QString, StripArrow> arrows = {{"upgrey", StripArrow::UpGrey},
                                                         {"dngreen", StripArrow::DownGreen},
                                                         {"upgreen", StripArrow::UpGreen},
                                                         {"upred", StripArrow::UpRed},
                                                         {"dnred", StripArrow::DownRed}};
    if (const auto it = arrows.find(name); it != arrows.end()) {
        pressArrow(it->second);
    } else if (name == QLatin1String("OntopBtn")) {
        ChangeWinwidth();
    } else if (name == QLatin1String("AlmBtn")) {
        call(hooks_.openAlarm);
        parkFocus();
    } else if (name == QLatin1String("zarvfrm")) {
        call(hooks_.closePopupMenu);
    }
}

void ZarvFrm::openMenuFrom(const QString& name) {
    const float anchor = clockControlRule(name.toStdString()).menuAnchor;
    if (anchor <= 0)
        return;
    app_.run->menuAnchorX = anchor;
    call(hooks_.openPopupMenu);
}

void ZarvFrm::onClick(const QString& name) {
    if (name == QLatin1String("Option1")) {
        pinOnTop();
    } else if (name == QLatin1String("LocTime")) {
        call(hooks_.openHelpTopics);
    } else if (name == QLatin1String("Image2")) {
        minimizeWindow();
    } else if (name == QLatin1String("Command1") || name == QLatin1String("Command2")) {
        if (hooks_.startAccessory)
            hooks_.startAccessory(name.back().digitValue());
    }
}

void ZarvFrm::onDoubleClick(const QString& name) {
    const ClockControlRule& rule = clockControlRule(name.toStdString());
    // Those that open another window.
    static const std::map<DoubleClick, std::function<void()> ClockWindowHooks::*> opens = {
        {DoubleClick::SystemTime, &ClockWindowHooks::openSystemTime},
        {DoubleClick::HelpTopics, &ClockWindowHooks::openHelpTopics},
        {DoubleClick::Alarm, &ClockWindowHooks::openAlarm},
        {DoubleClick::About, &ClockWindowHooks::openAbout}};
    if (const auto it = opens.find(rule.doubleClick); it != opens.end()) {
        call(hooks_.*(it->second));
        return;
    }
    switch (rule.doubleClick) {
        case DoubleClick::LocalZone:
            openClockSettings('B');
            break;
        case DoubleClick::ClockSettings:
            openClockSettings(rule.clock);
            break;
        case DoubleClick::ShowDatePanel:
        case DoubleClick::HideDatePanel:
            showDatePanel(rule.doubleClick == DoubleClick::ShowDatePanel);
            break;
        case DoubleClick::ReleaseFloat:
            releaseFloat();
            break;
        case DoubleClick::ToggleFloat:
            if (ui_.pin->isChecked())
                releaseFloat();
            else
                pinOnTop();
            break;
        default:  // none, or another window's (above)
            break;
    }
}

void ZarvFrm::openClockSettings(char letter) {
    app_.run->clockEdit.letter = std::string(1, letter);
    QString caption = QStringLiteral("GMT / UTC");
    if (letter == 'B')  // the local zone is set through the GMT / UTC clock
        app_.settings->hasRunBefore = kTrue;
    else
        caption = captionLabel(letter - 'A')->text();
    if (hooks_.openClockSettings)
        hooks_.openClockSettings(letter, caption);
}

void ZarvFrm::onMouseMove(const QString& name, Qt::MouseButtons buttons) {
    const ClockControlRule& rule = clockControlRule(name.toStdString());
    if (rule.dateTip != DateTip::None) {
        const QDate today = toQDate(platform_.time->now());
        const QLocale locale = QLocale::system();
        const DateWords words = {
            locale.dayName(today.dayOfWeek(), QLocale::LongFormat).toStdString(),
            locale.monthName(today.month(), QLocale::LongFormat).toStdString(),
            QStringLiteral("%1").arg(today.day(), 2, 10, QLatin1Char('0')).toStdString(),
            std::to_string(today.year()),
            locale.toString(today, QLocale::ShortFormat).toStdString()};
        control(rule.dateTipOn ? rule.dateTipOn : rule.name)
            ->setToolTip(QString::fromStdString(dateTipText(rule.dateTip, words)));
    } else if (name == QLatin1String("AlmBtn")) {
        call(hooks_.focusAlarm);
    }
    const MoveClosesMenu closes = rule.moveCloses;
    if (closes == MoveClosesMenu::Always ||
        (closes == MoveClosesMenu::UnlessRightHeld && buttons != Qt::RightButton))
        call(hooks_.closePopupMenu);
}

void ZarvFrm::keyPressEvent(QKeyEvent* event) {
    // The menu keeps the keyboard with this window: its keys come from here.
    if (MenuFrm* menu = MenuFrm::instance(); menu && menu->takeKey(event->key()))
        return;
    if (hooks_.closePopupMenu)
        hooks_.closePopupMenu();
    // Keys on the control with the focus that it left: a face opens its settings as a
    // double-click does, and the menu key opens the pop-up menu as a right-click does.
    const QWidget* focus = focusWidget();
    const QString name = focus ? focus->objectName() : QString();
    const int key = event->key();
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool menuKey = (key == Qt::Key_Menu && mods == Qt::NoModifier) ||
                         (key == Qt::Key_F10 && mods == Qt::ShiftModifier);
    const bool isFace = std::find(ui_.faces.begin(), ui_.faces.end(), focus) != ui_.faces.end();
    if (menuKey && focus) {
        openMenuFrom(name);
        return;
    }
    if (isFace && mods == Qt::NoModifier &&
        (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
        onDoubleClick(name);
        return;
    }
    QWidget::keyPressEvent(event);
}

void ZarvFrm::focusInEvent(QFocusEvent* event) {
    if (hooks_.closePopupMenu)
        hooks_.closePopupMenu();
    QWidget::focusInEvent(event);
}

// ---------------------------------------------------------------------------------------
void ZarvFrm::minimizeWindow() {
    if (hooks_.minimiseAsked)
        hooks_.minimiseAsked();
    else
        showMinimized();
}

bool ZarvFrm::minimisedNow() const {
    return isMinimized() || (hooks_.inTray && hooks_.inTray());
}

void ZarvFrm::onResizeRule() {
    // In the tray the window is withdrawn: what the window manager still says of it is out
    // of date, and only the icon brings it back.
    if (hooks_.inTray && hooks_.inTray())
        return;
    app_.settings->windowHeight = wrap16(windowHeightTwips());
    if (!shownOnce_ && !isVisible())
        return;  // start-up sets its own caption later
    QString caption = QStringLiteral("ZARV 2000");
    if (hooks_.stateChanged)
        hooks_.stateChanged(isMinimized());
    if (hooks_.alarmPending && hooks_.alarmPending())
        caption += QStringLiteral(" (alarm set)");
    setCaption(caption);
}

void ZarvFrm::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (shownOnce_)
        onResizeRule();
}

void ZarvFrm::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && shownOnce_)
        onResizeRule();
}

bool ZarvFrm::queryUnload() {
    if (hooks_.alarmPending && hooks_.alarmPending()) {
        if (hooks_.setAlarmPending)
            hooks_.setAlarmPending(false);
        const auto answer = platform_.messages->ask(
            this,
            QCoreApplication::translate(
                "zarv",
                "A reminder alarm has been set in ZARV.  If you exit ZARV now that alarm will not "
                "occur. Are you sure you want to exit?  If you click 'Yes' the alarm will NOT "
                "occur."),
            MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Stop, QCoreApplication::translate("zarv", "Warning"));
        if (answer == MessageBoxes::Answer::No) {
            if (hooks_.setAlarmPending)
                hooks_.setAlarmPending(true);
            return false;
        }
    }
    if (hooks_.newsletterVisible && hooks_.newsletterVisible()) {
        const auto answer = platform_.messages->ask(
            this,
            QCoreApplication::translate(
                "zarv",
                "If you exit ZARV now your ZARV TIMES will be lost, you could print it by "
                "double-clicking PRINT in the top right-hand corner.  Are you sure you want to "
                "exit?"),
            MessageBoxes::Buttons::YesNo, MessageBoxes::Icon::Exclamation,
            QCoreApplication::translate("zarv", "Be Careful"));
        if (answer == MessageBoxes::Answer::No)
            return false;
    }
    if (isMinimized())
        showNormal();
    storeWindowPlace();
    return true;
}

void ZarvFrm::storeWindowPlace() {
    // Minimised or in the tray, the window keeps its normal place and size.
    AppSettings& s = *app_.settings;
    s.clocks[kClockA].caption = ui_.captions[kClockA]->text().toStdString();
    s.windowTop = wrap16(toTwips(y()));
    s.windowLeft = wrap16(toTwips(x()));
    s.windowHeight = wrap16(windowHeightTwips());
    s.windowWidth = wrap16(windowWidthTwips());
}

void ZarvFrm::endWithoutQuestions() {
    if (unloading_)
        return;
    storeWindowPlace();
    unload();
}

void ZarvFrm::unload() {
    unloading_ = true;
    timer_.stop();
    actTimer_.stop();
    app_.settings->hasRunBefore = kTrue;
    app_.saveSettings();
    // Every other window goes with it, without its own closing events.
    QCoreApplication::exit(0);
}

void ZarvFrm::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    // Where the user put the window is kept as it changes, so that it is saved soon after.
    if (!shownOnce_ || unloading_ || !isVisible() || minimisedNow())
        return;
    app_.settings->windowTop = wrap16(toTwips(y()));
    app_.settings->windowLeft = wrap16(toTwips(x()));
    call(hooks_.placeChanged);
}

void ZarvFrm::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        event->accept();
        return;
    }
    if (!queryUnload()) {
        event->ignore();
        return;
    }
    event->accept();
    unload();
}

}  // namespace zarv
