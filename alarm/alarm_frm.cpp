/*
 * Shows the alarm settings and runs the timer that watches for the alarm moment. Edits go to
 * logic_, which holds the settings, and render writes its state back into the controls. Set arms
 * the alarm and hides the window; from then on timerTick hands each tick through checkAlarm to
 * logic_, and once that reports the moment, the timer stops and service_ fires the alarm. A
 * running timer_ is what marks an alarm as pending, while nextTick_ keeps the due time over a
 * pause, such as the question asked on closing.
 */
#include "alarm/alarm_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "alarm/alarm_service.h"
#include "core/twips.h"
#include "forms/forms.h"

namespace zarv {
namespace {

const QColor kDarkRed(128, 0, 0);
const QColor kDarkBlue(0, 0, 128);

QString q(const std::string& utf8) {
    return QString::fromStdString(utf8);
}

// Controls of one row, left to right, each at its natural width unless given one (pixels),
// vertically centred on the row.
struct RowItem {
    QWidget* widget;
    int width = 0;
};

int naturalWidth(QWidget* w) {
    return w->sizeHint().width();
}

// Returns the x after the last item and its gap, so that another call can carry on there: from
// left 9, widths 20 and 30 with a gap of 3 give 65.
int layRow(std::initializer_list<RowItem> items, int left, int top, int height, int gap) {
    int x = left;
    for (const RowItem& item : items) {
        const int w = item.width > 0 ? item.width : naturalWidth(item.widget);
        const int h = std::min(height, std::max(item.widget->sizeHint().height(), 1));
        // A text box fills the row's height; other controls keep their own and are centred, so one
        // 14 high in a row of 20 starts 3 pixels down.
        const bool box = qobject_cast<QLineEdit*>(item.widget) != nullptr;
        const int itemHeight = box ? height : h;
        item.widget->setGeometry(x, top + (height - itemHeight) / 2, w, itemHeight);
        x += w + gap;
    }
    return x;
}

using forms::Control;
using forms::Face;
using forms::kBold;
using forms::Kind;
using forms::kPlain;
using forms::Layout;
using forms::Look;

const Look kFrameLook{Face::MsSansSerif, 0, kPlain, kDarkRed, QColor()};
const Look kBlackLook{Face::MsSansSerif, 0, kPlain, Qt::black, QColor()};
const Look kLabelLook{Face::MsSansSerif, 0,        kPlain,
                      Qt::black,         QColor(), Qt::AlignVCenter | Qt::AlignLeft};
// The boxes' and the Set button's type; the boxes' text is dark blue.
const Look kBoxLook{Face::MsSansSerif, 8.25, kBold, QColor(), QColor()};
const Look kCentredBoxLook{Face::MsSansSerif, 8.25, kBold, QColor(), QColor(), Qt::AlignCenter};

// A label of a row, unnamed: `key` finds it in the layout.
Control label(const char* parent, const char* text, const char* key) {
    Control row{Kind::ClickLabel, nullptr, parent, {}, text, &kLabelLook};
    row.key = key;
    return row;
}

// The rows of both frames, each control at its natural width but the boxes and the
// buttons, the two rows of Frame1 sharing columns.
void placeRows(const Layout& l) {
    const int rowHeight = 20, gap = 3, boxWidth = 24, margin = 6, helpSize = 20;
    auto* timed = l.get("Timed");
    auto* setFor1 = l.get("setFor1");
    const int radioWidth = naturalWidth(timed);
    // Both rows begin to the right of the word "or..", which stands alone at the margin of the
    // second row, so the radio buttons line up.
    const int left = margin + naturalWidth(l.get("or")) + gap;
    const int row1 = 20, row2 = row1 + rowHeight + 4;
    const int afterBoxes = layRow({{timed, radioWidth}, {setFor1}, {l.get("HrTxt"), boxWidth}},
                                  left, row1, rowHeight, gap);
    layRow({{l.get("hoursAnd")}, {l.get("MinTxt"), boxWidth}, {l.get("fromNow")}}, afterBoxes, row1,
           rowHeight, gap);
    layRow({{l.get("or")}}, margin, row2, rowHeight, gap);
    // Label3 takes the width of setFor1, not its own, which keeps the first box of this row
    // exactly under HrTxt. The next call can then start at afterBoxes too.
    layRow({{l.get("Timeset"), radioWidth},
            {l.get("Label3"), naturalWidth(setFor1)},
            {l.get("TimHrTxt"), boxWidth}},
           left, row2, rowHeight, gap);
    const int afterTime =
        layRow({{l.get("colon")}, {l.get("TimMinTxt"), boxWidth}, {l.get("localTime")}}, afterBoxes,
               row2, rowHeight, gap);
    // The icon sits 8 pixels inside the frame's right edge, but moves further right if a long
    // text, for instance a translated one, reaches that far.
    l.get("HelpImg")->setGeometry(std::max(afterTime + 8, l.get("Frame1")->width() - helpSize - 8),
                                  row2, helpSize, helpSize);

    QWidget* cancel = l.get("Command2");
    const int right = l.get("Frame2")->width() - 8;
    const int buttonWidth = std::max(naturalWidth(cancel), 84);
    const int buttonLeft = right - buttonWidth;
    const int afterLabel = layRow({{l.get("message")}}, margin, row1, rowHeight, gap);
    // The message box gets the space between its label and the buttons, less 8 pixels: with
    // afterLabel 60 and buttonLeft 250 it is 182 wide. A result of zero or less would make layRow
    // fall back to the natural width.
    layRow({{l.get("Text1"), buttonLeft - 8 - afterLabel}}, afterLabel, row1, rowHeight, gap);
    l.get("Command1")->setGeometry(buttonLeft, row1 - 1, buttonWidth, rowHeight + 2);
    layRow({{l.get("soundOn")}, {l.get("soundOff")}}, afterLabel, row2, rowHeight, 14);
    cancel->setGeometry(buttonLeft, row2 - 1, buttonWidth, rowHeight + 2);
}

}  // namespace

AlarmFrm::AlarmFrm(AlarmService& service)
    : QWidget(nullptr,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      service_(service) {
    setObjectName(QStringLiteral("AlarmFrm"));
    forms::refuseMinimise(this);
    setWindowTitle(QCoreApplication::translate("zarv", "ZARV - Alarm Settings"));
    setWindowIcon(QApplication::windowIcon());
    setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));
    move(toPixels(kLeftTwips), toPixels(kTopTwips));

    // Closing it never ends the program; only the clock window does.
    setAttribute(Qt::WA_QuitOnClose, false);
    timer_.setObjectName(QStringLiteral("Timer1"));
    // Minute after minute without drift: a coarse timer may be late by 5 % each time.
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &AlarmFrm::timerTick);
    buildControls();
    // Needs buildControls to have run, because render uses the control pointers without checking
    // them.
    render();

    // Load: the system time window, if it is up, no longer stays above this one.
    const AlarmHooks& hooks = service_.hooks();
    if (hooks.visibleSystemTimeWindow)
        if (QWidget* systemTime = hooks.visibleSystemTimeWindow())
            service_.platform().stacking->clearTopmost(systemTime);
}

AlarmFrm::~AlarmFrm() = default;

// Only the two frames get their rectangles from the table; the rows inside them are left empty
// there and receive their geometry from placeRows.
void AlarmFrm::buildControls() {
    // clang-format off
    const Layout layout(this, {
        {Kind::Frame, "Frame1", nullptr, {60, 30, 5175, 1020}, QT_TRANSLATE_NOOP("zarv", "Alarm Time"), &kFrameLook},
        {Kind::Frame, "Frame2", nullptr, {60, 1065, 5175, 1020}, QT_TRANSLATE_NOOP("zarv", "Alarm Action")},
        // Frame1: a duration from now, or a local time of day. The two rows share columns.
        {Kind::Radio, "Timed", "Frame1", {}, "", &kBlackLook},
        label("Frame1", QT_TRANSLATE_NOOP("zarv", "Set the alarm for"), "setFor1"),
        {Kind::TextBox, "HrTxt", "Frame1", {}, nullptr, &kCentredBoxLook, QT_TRANSLATE_NOOP("zarv", "enter hours from now (max. 99)")},
        label("Frame1", QT_TRANSLATE_NOOP("zarv", "hour(s) and"), "hoursAnd"),
        {Kind::TextBox, "MinTxt", "Frame1", {}, nullptr, &kCentredBoxLook, QT_TRANSLATE_NOOP("zarv", "enter minutes")},
        label("Frame1", QT_TRANSLATE_NOOP("zarv", "minutes from now."), "fromNow"),
        label("Frame1", QT_TRANSLATE_NOOP("zarv", "or.."), "or"),
        {Kind::Radio, "Timeset", "Frame1", {}, "", &kBlackLook},
        {Kind::ClickLabel, "Label3", "Frame1", {}, QT_TRANSLATE_NOOP("zarv", "Set the alarm for"), &kLabelLook},
        {Kind::TextBox, "TimHrTxt", "Frame1", {}, nullptr, &kBoxLook, QT_TRANSLATE_NOOP("zarv", "enter time hours (24 hour clock)")},
        label("Frame1", ":", "colon"),
        {Kind::TextBox, "TimMinTxt", "Frame1", {}, nullptr, &kBoxLook, QT_TRANSLATE_NOOP("zarv", "enter time minutes")},
        label("Frame1", QT_TRANSLATE_NOOP("zarv", "local time"), "localTime"),
        forms::helpIconRow("HelpImg", "Frame1", {}, QT_TRANSLATE_NOOP("zarv", "Get Help About Alarm"), service_.context(), [] { return std::string(kAlarmHelpTopic); }),
        // Frame2: the message and what the alarm does.
        label("Frame2", QT_TRANSLATE_NOOP("zarv", "Message"), "message"),
        {Kind::TextBox, "Text1", "Frame2", {}, nullptr, &kBoxLook, ""},
        {Kind::Button, "Command1", "Frame2", {}, QT_TRANSLATE_NOOP("zarv", "&Set"), &kBoxLook, QT_TRANSLATE_NOOP("zarv", "completes alarm setting procedure")},
        {Kind::Radio, "soundOn", "Frame2", {}, QT_TRANSLATE_NOOP("zarv", "Audible Alarm"), &kBlackLook},
        {Kind::Radio, "soundOff", "Frame2", {}, QT_TRANSLATE_NOOP("zarv", "No Sound"), &kBlackLook},
        {Kind::Button, "Command2", "Frame2", {}, QT_TRANSLATE_NOOP("zarv", "&Cancel Alarm"), nullptr, QT_TRANSLATE_NOOP("zarv", "cancels a previously set alarm.")},
    });
    // clang-format on
    connectControls(layout);
    placeRows(layout);
}

// Must run before render or any edit, as it sets the pointers the other methods rely on. The names
// used here have to match those in the table of buildControls.
void AlarmFrm::connectControls(const Layout& layout) {
    timed_ = layout.get<QRadioButton>("Timed");
    hrTxt_ = layout.get<QLineEdit>("HrTxt");
    minTxt_ = layout.get<QLineEdit>("MinTxt");
    timeset_ = layout.get<QRadioButton>("Timeset");
    timHrTxt_ = layout.get<QLineEdit>("TimHrTxt");
    timMinTxt_ = layout.get<QLineEdit>("TimMinTxt");
    text1_ = layout.get<QLineEdit>("Text1");
    setButton_ = layout.get<QPushButton>("Command1");
    soundOn_ = layout.get<QRadioButton>("soundOn");
    soundOff_ = layout.get<QRadioButton>("soundOff");
    cancelButton_ = layout.get<QPushButton>("Command2");
    for (QLineEdit* b : {hrTxt_, minTxt_, timHrTxt_, timMinTxt_, text1_}) {
        b->setMaxLength(b == text1_ ? static_cast<int>(AlarmForm::kMaxMessageChars) : 2);
        // Dark blue text on white, whatever the desktop's colours.
        QPalette p = b->palette();
        p.setColor(QPalette::Text, kDarkBlue);
        p.setColor(QPalette::Base, Qt::white);
        b->setPalette(p);
        // The filter goes on all five boxes, though eventFilter acts only for the two time boxes.
        b->installEventFilter(this);
    }
    // Each field by the words around it; the radio buttons have no text of their own.
    auto name = [](const char* text) { return QCoreApplication::translate("zarv::AlarmFrm", text); };
    timed_->setAccessibleName(name("Set the alarm for a time from now"));
    hrTxt_->setAccessibleName(name("Hours from now"));
    minTxt_->setAccessibleName(name("Minutes from now"));
    timeset_->setAccessibleName(name("Set the alarm for a local time"));
    timHrTxt_->setAccessibleName(name("Alarm time hours, 24 hour clock"));
    timMinTxt_->setAccessibleName(name("Alarm time minutes"));
    text1_->setAccessibleName(name("Message"));
    setButton_->setDefault(true);

    // The signal is clicked, not toggled: setChecked in render does not emit clicked, so showing
    // the state cannot be taken for a new choice.
    connect(timed_, &QRadioButton::clicked, this, [this] { clickTimed(); });
    connect(timeset_, &QRadioButton::clicked, this, [this] {
        logic_.chooseTimeOfDay();
        render();
    });
    connect(soundOn_, &QRadioButton::clicked, this, [this] { logic_.chooseSound(true); });
    connect(soundOff_, &QRadioButton::clicked, this, [this] { logic_.chooseSound(false); });
    layout.get<forms::ClickLabel>("Label3")->onClick = [this](MouseButton) {
        logic_.clickLabel3();
    };
    // textChanged also comes from setText, so durations put in by typeDuration pass through the
    // same rules as typed ones.
    for (QLineEdit* b : {hrTxt_, minTxt_, timHrTxt_, timMinTxt_})
        connect(b, &QLineEdit::textChanged, this, [this, b] { onBoxChanged(b); });
    connect(text1_, &QLineEdit::textChanged, this,
            [this](const QString& t) { logic_.editMessage(t.toStdString()); });
    connect(setButton_, &QPushButton::clicked, this, &AlarmFrm::Set);
    connect(cancelButton_, &QPushButton::clicked, this, &AlarmFrm::cancelAlarm);
}

// Shows the logic's state in the controls; a text is only written where it differs, so the
// change rules do not run again for nothing.
void AlarmFrm::render() {
    const AlarmForm& f = logic_.form();
    // The logic has already applied the box rules to these texts.
    auto show = [](QLineEdit* b, const std::string& text) {
        // Equal text is left alone also because setText moves the cursor to the end, which would
        // disturb someone typing in the middle.
        if (b->text() == q(text))
            return;
        const QSignalBlocker quiet(b);
        b->setText(q(text));
    };
    // Qt refuses to uncheck the checked button of an exclusive pair, so setChecked(false) may do
    // nothing here; checking the other button is what switches the pair over. Both calls are
    // needed, whichever way the state goes.
    timed_->setChecked(f.timed);
    timeset_->setChecked(!f.timed);
    show(hrTxt_, f.hours);
    show(minTxt_, f.minutes);
    show(timHrTxt_, f.timeHours);
    show(timMinTxt_, f.timeMinutes);
    show(text1_, f.message);
    soundOn_->setChecked(f.soundOn);
    soundOff_->setChecked(!f.soundOn);
    hrTxt_->setEnabled(logic_.durationBoxesEnabled());
    minTxt_->setEnabled(logic_.durationBoxesEnabled());
    timHrTxt_->setEnabled(logic_.timeOfDayBoxesEnabled());
    timMinTxt_->setEnabled(logic_.timeOfDayBoxesEnabled());
}

// The logic may keep something other than what was typed, so render follows every edit. The last
// branch serves TimMinTxt, the only other box connected to this method.
void AlarmFrm::onBoxChanged(QLineEdit* box) {
    const std::string text = box->text().toStdString();
    if (box == hrTxt_)
        logic_.editHours(text);
    else if (box == minTxt_)
        logic_.editMinutes(text);
    else if (box == timHrTxt_)
        logic_.editTimeHours(text);
    else
        logic_.editTimeMinutes(text);
    render();
}

// Runs the leaving rules of the time boxes. FocusOut also arrives when the whole window loses
// activation, not just on a move to another box. The event is passed on, so the box still does its
// own work on losing focus.
bool AlarmFrm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (watched == timHrTxt_) {
            logic_.leaveTimeHours();
            render();
        } else if (watched == timMinTxt_) {
            logic_.leaveTimeMinutes();
            render();
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AlarmFrm::clickTimed() {
    logic_.chooseTimed();
    render();
}

// Each setText that changes a box runs onBoxChanged and so a render, hours before minutes. An
// unchanged text emits nothing, and the boxes cut longer texts to two characters.
void AlarmFrm::typeDuration(const QString& hours, const QString& minutes) {
    hrTxt_->setText(hours);
    minTxt_->setText(minutes);
}

QString AlarmFrm::messageText() const {
    return q(logic_.form().message);
}

void AlarmFrm::Set() {
    logic_.set();
    render();
    // The interval is asked for after logic_.set(), so that it belongs to the alarm just armed.
    startTicks(logic_.intervalMs());  // a full interval from now, also when re-armed
    service_.setMainCaption(kCaptionAlarmSet);
    hide();
    forms::playSound(service_.context(), service_.platform(), "b.wav");
}

// Sets the deadline and the timer together, so that nextTick_ matches the running timer. firstMs
// also becomes the repeating interval, which is why timerTick restores the full one after a
// shorter first tick.
void AlarmFrm::startTicks(int firstMs) {
    nextTick_ = QDeadlineTimer(firstMs, Qt::PreciseTimer);
    timer_.start(firstMs);
}

void AlarmFrm::setTimerEnabled(bool on) {
    logic_.setPending(on);
    if (!on) {
        // nextTick_ is left as it is: it is what tells a later switch-on how much time was left or
        // how many ticks were missed.
        timer_.stop();
        return;
    }
    // Switching on a running timer must not restart it, or the alarm would move later.
    if (timer_.isActive())
        return;
    // Used as a divisor below, so it must be greater than zero.
    const int interval = logic_.intervalMs();
    // No tick is outstanding, so there is no earlier due time to keep and a full interval begins.
    if (nextTick_.isForever()) {
        startTicks(interval);
        return;
    }
    // Ticks that fell due while the timer was off come now, in order; each may fire.
    const qint64 late = QDeadlineTimer::current(Qt::PreciseTimer).deadline() - nextTick_.deadline();
    // With an interval of 60000: a tick due in 15000 ms gives no missed ticks and 15000 to the
    // next. One that was due 130000 ms ago gives 1 + 2 = 3 missed ticks and 60000 - 10000 = 50000
    // to the next. A tick due exactly now counts as missed.
    const qint64 missed = late < 0 ? 0 : 1 + late / interval;
    const qint64 toNext = late < 0 ? -late : interval - late % interval;
    // Starts before the missed ticks are made up, because the loop runs only while the timer is
    // active. When checkAlarm fires the alarm it stops the timer, which ends the loop, so the
    // remaining ticks cannot fire it again.
    startTicks(static_cast<int>(toNext));
    for (qint64 i = 0; i < missed && timer_.isActive(); ++i)
        checkAlarm();
}

void AlarmFrm::timerTick() {
    const int interval = logic_.intervalMs();
    // The first tick after a pause may have come early in the interval; the rest keep it.
    if (timer_.interval() != interval)
        timer_.setInterval(interval);
    // Renews the due time on each tick, since a pause may come at any moment before the next one.
    // It is read after setInterval, which restarts a running timer.
    nextTick_ = QDeadlineTimer(timer_.remainingTime(), Qt::PreciseTimer);
    checkAlarm();
}

// Shared by real ticks and made-up ones. Without the time hook the logic gets an empty text, but
// the call is still made, because an alarm set as a duration counts ticks and needs no clock.
void AlarmFrm::checkAlarm() {
    const QString local =
        service_.hooks().localDigitalTime ? service_.hooks().localDigitalTime() : QString();
    if (logic_.tick(local.toStdString())) {
        timer_.stop();
        // The timer and the due time are cleared before fire, so code called from there finds no
        // pending alarm, and a later switch-on starts a full interval instead of making up old
        // ticks.
        nextTick_ = QDeadlineTimer(QDeadlineTimer::Forever);
        service_.fire();
    }
}

void AlarmFrm::cancelAlarm() {
    // Switched off first, so that no tick can fire the alarm while the notice is on the screen.
    setTimerEnabled(false);
    service_.unloadAlarm();
    service_.platform().messages->ask(nullptr, forms::tr(kAlarmCancelledNotice),
                                      MessageBoxes::Buttons::Ok, MessageBoxes::Icon::None,
                                      QString());
}

// Sets unloading_ before anything else, so that a close event from here on is accepted without the
// question and without calling service_.unloadAlarm again. The flag is not cleared afterwards.
void AlarmFrm::unload() {
    unloading_ = true;
    timer_.stop();
    hide();
}

void AlarmFrm::closeEvent(QCloseEvent* event) {
    if (unloading_) {
        event->accept();
        return;
    }
    // The close box, or the system: the question only while an alarm is pending.
    if (timerEnabled()) {
        // Paused while the question is open, so the alarm cannot go off behind it. The due time
        // stays in nextTick_.
        setTimerEnabled(false);
        const auto answer = service_.platform().messages->ask(
            this, forms::tr(kCloseAlarmQuestion), MessageBoxes::Buttons::YesNo,
            MessageBoxes::Icon::Stop, QCoreApplication::translate("zarv", "Warning"));
        // Only No keeps the alarm; any other answer falls through to the closing below.
        if (answer == MessageBoxes::Answer::No) {
            // Makes up at once the ticks that fell due while the question was open, so an alarm
            // whose moment passed meanwhile fires here. The close is then refused and the window
            // just hidden, which leaves the timer alive.
            setTimerEnabled(true);
            event->ignore();
            hide();
            return;
        }
    }
    event->accept();
    service_.unloadAlarm();
}

void AlarmFrm::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    // The paint rules move other windows; they run once the painting is done.
    if (paintRulesQueued_)
        return;
    // Several paints before the event loop comes round share one run of paintRules. The queued
    // call has this window as its context, so Qt drops it if the window is destroyed first.
    paintRulesQueued_ = true;
    QMetaObject::invokeMethod(
        this, [this] { paintRules(); }, Qt::QueuedConnection);
}

void AlarmFrm::paintRules() {
    // Cleared before the visibility check: if a hidden window returned with the flag still set, no
    // later paint would queue the rules again.
    paintRulesQueued_ = false;
    if (!isVisible())
        return;
    const AlarmHooks& hooks = service_.hooks();
    // Each hook may be unset and is tested before its call. The float is released only while the
    // clock window really floats, so ordinary repaints leave it alone.
    if (hooks.mainWindowFloats && hooks.mainWindowFloats() && service_.context().releaseFloat)
        service_.context().releaseFloat();
    if (hooks.liftHelpWindow)
        hooks.liftHelpWindow();
}

}  // namespace zarv
