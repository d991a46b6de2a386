/*
 * Shows the result of the daily correction as a frameless yellow note and lets the user throw it
 * away. Pressing the message starts a drag, the release goes to dropAt, and the spot decides
 * whether the message returns or the bin burns. NoteRules holds which control should be visible; a
 * change of its flags takes effect on screen at the next refresh.
 */
#include "timesync/act_done_frm.h"

#include <QMouseEvent>
#include <QPainter>

#include "forms/forms.h"
#include "timesync/internet_art.h"

namespace zarv {
namespace {

const QColor kOlive(128, 128, 0);
const QColor kPaper(255, 255, 128);

// Becomes null by itself when the note is deleted, so a later showNote builds a new one; until
// then the same window is reused with a new text.
QPointer<ACTdoneFrm> loadedNote;

// What the pointer carries while the message is dragged: a little yellow note.
QPixmap dragIcon() {
    QPixmap icon(24, 20);
    icon.fill(Qt::transparent);
    QPainter p(&icon);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kOlive, 1.0));
    p.setBrush(kPaper);
    p.drawRect(QRectF(1.5, 1.5, 20, 16));
    p.setPen(QPen(QColor(90, 90, 90), 1.0));
    // Half-pixel coordinates centre the one-pixel pen on a pixel row, which keeps the antialiased
    // lines sharp.
    for (double y : {6.5, 10.5, 14.5})
        p.drawLine(QPointF(5, y), QPointF(18, y));
    return icon;
}

}  // namespace

ACTdoneFrm* ACTdoneFrm::instance() {
    return loadedNote.data();
}

ACTdoneFrm* ACTdoneFrm::showNote(AppContext& context, Platform& platform, const QString& text) {
    if (!loadedNote)
        loadedNote = new ACTdoneFrm(context, platform);
    ACTdoneFrm* note = loadedNote.data();
    note->show();
    note->label1_->setText(text);
    return note;
}

ACTdoneFrm::ACTdoneFrm(AppContext& context, Platform& platform)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), context_(context), platform_(platform) {
    setObjectName(QStringLiteral("ACTdoneFrm"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromStdString(rules_.caption));
    setFixedSize(toPixels(kWidthTwips), toPixels(kHeightTwips));
    forms::moveTwips(this, 5190, 1005);

    buildControls();
    // Dragging starts at once, with the button going down.
    label1_->onPress = [this](MouseButton button) {
        if (button == MouseButton::Left)
            startDrag();
    };

    // The short way out: no burning picture and no timer, the note closes at once.
    trash_->onDoubleClick = [this](MouseButton) {
        rules_.binDoubleClicked();
        setWindowTitle(QString::fromStdString(rules_.caption));
        throwAway();
    };
    // Sized from the bin control, so this has to come after buildControls.
    burning_ = wasteBin(trash_->width(), true);

    timer1_.setObjectName(QStringLiteral("Timer1"));
    timer1_.setInterval(150);
    connect(&timer1_, &QTimer::timeout, this, &ACTdoneFrm::timerTick);

    forms::keepOnTop(this, context_, platform_);
}

void ACTdoneFrm::buildControls() {
    const forms::Look noteLook{forms::Face::Arial, 12,
                               forms::kItalic,     palette().color(QPalette::WindowText),
                               QColor(),           Qt::AlignHCenter | Qt::AlignTop};
    // clang-format off
    const forms::Layout layout(this, {
        {forms::Kind::ClickLabel, "Label1", nullptr, {120, 210, 2235, 1455}, nullptr, &noteLook, nullptr, forms::kWordWrap},
        {forms::Kind::Picture, "Trash", nullptr, {1890, 1080, 480, 480}, nullptr, nullptr, nullptr, forms::kHidden},
    });
    // clang-format on
    label1_ = layout.get<forms::ClickLabel>("Label1");
    label1_->setCursor(Qt::OpenHandCursor);
    trash_ = layout.get<forms::PictureControl>("Trash");
    trash_->setPicture(wasteBin(trash_->width(), false));
}

void ACTdoneFrm::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(rect(), kOlive);
    p.setPen(Qt::NoPen);
    p.setBrush(kPaper);
    // The order of drawing matters: the paper ends at 1665 twips, and the olive ellipse drawn last
    // starts at 1620, so it covers the paper's lower edge.
    p.drawRect(forms::twipsRect(-50, -30, 2415, 1695));       // Shape1: the paper
    p.drawEllipse(forms::twipsRect(2190, -1050, 285, 2775));  // Shape2: its rounded edge
    p.setBrush(kOlive);
    p.drawEllipse(forms::twipsRect(-30, 1620, 2565, 105));  // Shape3: the bottom edge
}

void ACTdoneFrm::startDrag() {
    rules_.dragStarted();  // the drag passes over the message at once
    refresh();
    dragging_ = true;
    const QPixmap icon = dragIcon();
    // The grab brings the release to this window even when the pointer is over a child control or
    // outside the note. The hot spot is 12, 10, the middle of the 24 by 20 icon.
    grabMouse(QCursor(icon, icon.width() / 2, icon.height() / 2));
}

void ACTdoneFrm::mouseReleaseEvent(QMouseEvent* event) {
    if (!dragging_) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    dragging_ = false;
    releaseMouse();
    dropAt(event->position().toPoint());
}

void ACTdoneFrm::dropAt(const QPoint& at) {
    if (!rect().contains(at)) {
        // Dropped outside the note: the bin stays up; a double-click on it ends the note.
        return;
    }
    if (trash_->isVisible() && trash_->geometry().contains(at)) {
        rules_.droppedOnBin();
        trash_->setPicture(burning_);
        // The burning bin stays up for three ticks of 150 ms, about 450 ms, before timerTick
        // closes the note.
        timer1_.start();
    } else {
        rules_.droppedOnPaper();  // dropped on the paper
    }
    refresh();
}

void ACTdoneFrm::refresh() {
    label1_->setVisible(rules_.labelShown);
    trash_->setVisible(rules_.binShown);
}

void ACTdoneFrm::timerTick() {
    if (rules_.timerTick())
        throwAway();
}

void ACTdoneFrm::throwAway() {
    // With WA_DeleteOnClose the window is deleted later, from the event loop; stopping the timer
    // first keeps another tick from arriving in between.
    timer1_.stop();
    showMinimized();
    close();
}

}  // namespace zarv
