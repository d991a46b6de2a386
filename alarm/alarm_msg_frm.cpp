/*
 * Keeps a fired alarm in front of the user: a topmost window that flashes, sounds and shows the
 * message until it is dealt with. The constructor builds the controls, fetches the message and
 * centres the window, but the timer stays idle until startTimer(). Each tick asks ReminderFlash
 * what to show and play. The buttons and the double-click on the message only call AlarmService,
 * which ends the reminder through unload(); the window does not delete itself. It reads the alarm
 * window by reference on every tick and paint, so that window must outlive it.
 */
#include "alarm/alarm_msg_frm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QPainter>
#include <QScreen>
#include <QStyleOptionButton>
#include <QStylePainter>

#include "alarm/alarm_frm.h"
#include "alarm/alarm_service.h"
#include "alarm/reminder_pictures.h"
#include "core/twips.h"
#include "forms/forms.h"

namespace zarv {
namespace {

using forms::Control;
using forms::Face;
using forms::kBoxed;
using forms::Kind;
using forms::kNoFlags;
using forms::kPlain;
using forms::kShrinkToFit;
using forms::kWordWrap;
using forms::Layout;
using forms::Look;

const Look kMessageLook{Face::Arial, 12, forms::kBold, QColor(), QColor(), Qt::AlignCenter};

QWidget* sunkenLine(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

// A button of the tray, with its picture above its caption.
Control pictureButton(const char* name, int left, const char* text, const QImage& picture) {
    // The right button at 2750 ends at 2750 + 1800 = 4550, and the left button's margin of 120
    // brings that to kClientWidthTwips, 4670. A change of width or position here has to be carried
    // into that constant.
    Control row{Kind::Custom, name, nullptr, {left, 1335, 1800, 820}};
    // Captured by value: the image is copied, so the row does not depend on the caller's
    // temporary. Only the pointer of text is copied, so it must be a string literal or live as
    // long.
    row.makeWith = [text, picture](QWidget* parent) -> QWidget* {
        return new PictureButton(forms::tr(text), picture, parent);
    };
    return row;
}

}  // namespace

PictureButton::PictureButton(const QString& text, const QImage& picture, QWidget* parent)
    : QPushButton(text, parent), picture_(picture) {}

QSize PictureButton::sizeHint() const {
    // Measured with the mnemonic flag so that the ampersand in "&Stop Alarm" adds no width.
    const QSize text = fontMetrics().size(Qt::TextShowMnemonic, this->text());
    // In logical units, as the font metrics are: an image 48 pixels wide at a ratio of 2 counts as
    // 24.
    const QSizeF picture = picture_.deviceIndependentSize();
    return QSize(std::max(text.width(), qRound(picture.width())) + 16,
                 text.height() + qRound(picture.height()) + 16);
}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    // Text and icon are emptied so that the style paints the bare button; otherwise it would put
    // its own caption in the middle, under the picture.
    option.text.clear();
    option.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, option);

    // The picture centred above the caption; both move with a pressed button.
    const int shift = isDown() ? 1 : 0;
    const QSizeF picture = picture_.deviceIndependentSize();
    const int textHeight = fontMetrics().height();
    const int gap = 3;
    // Picture, gap and caption are centred as one block. With a height of 60, a picture of 24 and
    // text of 13, top is (60 - 24 - 3 - 13) / 2 = 10.
    const int top = (height() - qRound(picture.height()) - gap - textHeight) / 2 + shift;
    p.drawImage(QPointF((width() - picture.width()) / 2.0 + shift, top), picture_);
    const QRect textRect(shift, top + qRound(picture.height()) + gap + shift, width(), textHeight);
    p.drawItemText(textRect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextShowMnemonic, palette(),
                   isEnabled(), text(), QPalette::ButtonText);
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = rect().adjusted(4, 4, -4, -4);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

AlarmMsgFrm::AlarmMsgFrm(AlarmService& service, AlarmFrm& alarm)
    : QWidget(nullptr, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      service_(service),
      alarm_(alarm) {
    setObjectName(QStringLiteral("AlarmMsgFrm"));
    forms::refuseMinimise(this);
    setWindowTitle(QCoreApplication::translate("zarv", "ZARV Reminder"));
    setWindowIcon(QApplication::windowIcon());
    setFont(forms::formFont(forms::Face::MsSansSerif, 8.25));
    setFixedSize(toPixels(kClientWidthTwips), toPixels(kClientHeightTwips));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, pal.color(QPalette::Base));  // the system window colour
    setPalette(pal);
    setAutoFillBackground(true);

    // Without this the application could quit when the reminder is the last visible window to
    // close.
    setAttribute(Qt::WA_QuitOnClose, false);
    timer_.setObjectName(QStringLiteral("Timer1"));
    connect(&timer_, &QTimer::timeout, this, &AlarmMsgFrm::timerTick);
    // Has to run before showMessage(), which writes into the label created here, and after the
    // palette is set, since the tray colours are read from it.
    buildControls();

    // Centred on the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        // The available area leaves out task bars and docks. The size was fixed above, so width()
        // and height() are already right although the window has not been shown.
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }

    // Load.
    showMessage();
    service_.platform().stacking->setTopmost(this);
}

AlarmMsgFrm::~AlarmMsgFrm() = default;

void AlarmMsgFrm::buildControls() {
    // The pictures are drawn once, for the ratio the window has now; they are not redrawn if it
    // changes later.
    const qreal dpr = devicePixelRatioF();
    const QColor tray = palette().color(QPalette::Button);
    const Look trayLook{Face::MsSansSerif, 0, kPlain, palette().color(QPalette::Mid), tray};
    // Takes the tray's colour too, because the exclamation picture is transparent outside its
    // triangle and the clock behind it must not show through.
    const Look exclaimLook{Face::MsSansSerif, 0, kPlain, Qt::black, tray};
    // clang-format off
    const Layout layout(this, {
        {Kind::Custom, "Shape1", nullptr, {60, 1200, 4550, 30}, nullptr, nullptr, nullptr, kNoFlags, sunkenLine},
        // The tray the buttons and the pictures sit on.
        {Kind::Label, "Label1", nullptr, {60, 1275, 4550, 930}, nullptr, &trayLook, nullptr, kBoxed},
        // A long message is made smaller rather than cut.
        {Kind::ClickLabel, "AlmMessg(0)", nullptr, {210, 300, 4245, 915}, nullptr, &kMessageLook, nullptr, kWordWrap | kShrinkToFit},
        pictureButton("Command1", 120, QT_TRANSLATE_NOOP("zarv", "&Stop Alarm"), stopPicture(dpr)),
        pictureButton("TenMinBtn", 2750, QT_TRANSLATE_NOOP("zarv", "&5 Minutes More"), snoozePicture(dpr)),
        // Two pictures at one place, the exclamation in front (it covers the clock whole);
        // hiding it uncovers the clock.
        {Kind::Picture, "Image1", nullptr, {2100, 1500, 480, 480}},
        {Kind::Picture, "ExclaimPic", nullptr, {2100, 1500, 480, 480}, nullptr, &exclaimLook},
    });
    // clang-format on
    auto* message = layout.get<forms::ClickLabel>("AlmMessg(0)");
    message->setAttribute(Qt::WA_TranslucentBackground);
    message->onDoubleClick = [this](MouseButton button) {
        if (button == MouseButton::Left)
            messageDoubleClick();
    };
    message_ = message;
    // The buttons go through member functions of this window, so a click and a direct call of
    // stopAlarm() or fiveMinutesMore() take the same path.
    connect(layout.get<QPushButton>("Command1"), &QPushButton::clicked, this,
            &AlarmMsgFrm::stopAlarm);
    connect(layout.get<QPushButton>("TenMinBtn"), &QPushButton::clicked, this,
            &AlarmMsgFrm::fiveMinutesMore);
    layout.get<forms::PictureControl>("Image1")->setPicture(
        QPixmap::fromImage(ringingClockPicture(dpr)));
    auto* exclaim = layout.get<forms::PictureControl>("ExclaimPic");
    exclaim->setPicture(QPixmap::fromImage(exclamationPicture(dpr)));
    exclaim_ = exclaim;
}

void AlarmMsgFrm::showMessage() {
    // The cast is unchecked: it holds because buildControls() stores the ClickLabel in message_.
    // Comparing the text first keeps an unchanged message from causing another repaint, which
    // matters as paintEvent() comes here each time.
    auto* label = static_cast<QLabel*>(message_);
    const QString text = alarm_.messageText();
    if (label->text() != text)
        label->setText(text);
}

void AlarmMsgFrm::timerTick() {
    if (isMinimized())
        showNormal();  // nothing may keep the reminder out of sight
    // audible() is asked at every tick, so a change of the sound choice counts from the next one.
    // tick() also advances the flash count and must be called just once per timer tick.
    const ReminderFlash::Step step = flash_.tick(alarm_.audible());
    exclaim_->setVisible(step.exclaimVisible);
    // Over any window that made itself topmost since the last tick.
    service_.platform().stacking->setTopmost(this);
    if (step.sound) {
        service_.platform().sound->beep();
        forms::playSound(service_.context(), service_.platform(), "alarm.wav");
    }
}

// The service unloads this window while the click handler is still running. That works because the
// object is only queued for deletion and lives until control is back in the event loop.
void AlarmMsgFrm::stopAlarm() {
    service_.stopAlarm();
}

// Unlike the other two ways out, this one keeps the alarm window, which is set again for five
// minutes.
void AlarmMsgFrm::fiveMinutesMore() {
    service_.snooze();
}

void AlarmMsgFrm::messageDoubleClick() {
    service_.newAlarm();
}

void AlarmMsgFrm::unload() {
    // Set first, so that a close event arriving from here on is accepted. Stopping the timer then
    // ensures that no later tick beeps or raises a window that is on its way out.
    unloading_ = true;
    timer_.stop();
    hide();
}

void AlarmMsgFrm::closeEvent(QCloseEvent* event) {
    // No way out through the frame: only the three actions end the reminder.
    if (unloading_)
        event->accept();
    else
        event->ignore();
}

void AlarmMsgFrm::paintEvent(QPaintEvent* event) {
    // The message is fetched anew at each paint, so the label follows a text that was edited while
    // the reminder is up.
    showMessage();
    QWidget::paintEvent(event);
}

}  // namespace zarv
