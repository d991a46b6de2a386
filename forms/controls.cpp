#include "forms/controls.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>

#include "forms/access.h"
#include "forms/fonts.h"

namespace zarv::forms {

void setColours(QWidget* w, const QColor& text, const QColor& back) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::Text, text);
    if (back.isValid()) {
        p.setColor(QPalette::Window, back);
        p.setColor(QPalette::Base, back);
        w->setAutoFillBackground(true);
    }
    w->setPalette(p);
}

namespace {

// `text` broken into lines `width` wide: between words where it can be, inside a word
// too long for a line where it must (a word cut at both edges is lost).
struct WrappedText {
    QTextLayout layout;
    qreal height = 0;
    WrappedText(const QFont& font, const QString& text, qreal width) : layout(text, font) {
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, height));
            height += line.height();
        }
        layout.endLayout();
    }
};

// Whether a word of `text` is wider than `width`, so that breaking at blanks cannot fit it.
bool hasOverlongWord(const QFontMetrics& m, const QString& text, int width) {
    return m.boundingRect(QRect(0, 0, width, 100000), Qt::TextWordWrap, text).width() > width;
}

// Return or Space on a control that takes the keyboard: what a left click does.
bool keyboardClick(QKeyEvent* event, MouseHandlers& handlers) {
    const int key = event->key();
    if (event->modifiers() & ~Qt::KeypadModifier)
        return false;
    if (key != Qt::Key_Return && key != Qt::Key_Enter && key != Qt::Key_Space)
        return false;
    if (!handlers.onPress && !handlers.onClick)
        return false;
    if (handlers.onPress)
        handlers.onPress(MouseButton::Left);
    if (handlers.onClick)
        handlers.onClick(MouseButton::Left);
    return true;
}

}  // namespace

bool textFits(const QFont& font, const QString& text, const QSize& box, bool wordWrap) {
    QFont measured = font;
    if (measured.stretch() == QFont::AnyStretch)
        measured.setStretch(QFont::Unstretched);
    const QFontMetrics m(measured);
    if (!wordWrap)
        return m.horizontalAdvance(text) <= box.width();
    if (hasOverlongWord(m, text, box.width()))
        return WrappedText(measured, text, box.width()).height <= box.height();
    const QRect needed = m.boundingRect(QRect(0, 0, box.width(), 100000), Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

QFont fittedFont(const QFont& font, const QString& text, const QSize& box, bool wordWrap) {
    if (textFits(font, text, box, wordWrap))
        return font;
    QFont f = font;
    // Every step names its width: a font of "any" width may come back narrowed.
    if (f.stretch() == QFont::AnyStretch)
        f.setStretch(QFont::Unstretched);
    const int own = f.stretch();
    for (int percent = 95; percent >= 70; percent -= 5) {
        f.setStretch(own * percent / 100);
        if (textFits(f, text, box, wordWrap))
            return f;
    }
    for (int px = QFontInfo(font).pixelSize() - 1; px >= 6; --px) {
        f.setPixelSize(px);
        if (textFits(f, text, box, wordWrap))
            return f;
    }
    return f;
}

// ---------------------------------------------------------------------------------------
QString plainToolTip(const QString& text) {
    if (!Qt::mightBeRichText(text))
        return text;
    return QStringLiteral("<p style='white-space:pre'>") + text.toHtmlEscaped() +
           QStringLiteral("</p>");
}

// Labels show what they are given as it is: a caption or message a user or a server wrote
// is never read as markup.
ClickLabel::ClickLabel(QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    reportMouseTo(this, this);
}

ClickLabel::ClickLabel(const QString& text, QWidget* parent) : QLabel(parent) {
    setTextFormat(Qt::PlainText);
    setText(text);
    reportMouseTo(this, this);
}

void ClickLabel::setShrinkToFit(bool on) {
    shrinkToFit_ = on;
    update();
}

QFont ClickLabel::shownFont() const {
    if (!shrinkToFit_ || !pixmap().isNull())
        return font();
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    return fittedFont(font(), text(), area.size(), wordWrap());
}

void ClickLabel::paintEvent(QPaintEvent* event) {
    const QFont shown = shownFont();
    const int m = margin();
    const QRect area = contentsRect().adjusted(m, m, -m, -m);
    const bool breakWords = wordWrap() && pixmap().isNull() &&
                            hasOverlongWord(QFontMetrics(shown), text(), area.width());
    if (shown == font() && !breakWords) {
        QLabel::paintEvent(event);
        if (hasFocus()) {
            QPainter ring(this);
            drawFocusRing(ring, this);
        }
        return;
    }
    QPainter p(this);
    drawFocusRing(p, this);  // under the text: a box label's text fills it
    drawFrame(&p);
    p.setFont(shown);
    if (!breakWords) {
        const int flags = static_cast<int>(alignment()) | (wordWrap() ? Qt::TextWordWrap : 0);
        style()->drawItemText(&p, area, flags, palette(), isEnabled(), text(), foregroundRole());
        return;
    }
    WrappedText wrapped(shown, text(), area.width());
    // Each line placed as the label's alignment says, the block as a whole likewise.
    qreal top = area.top();
    if (alignment() & Qt::AlignVCenter)
        top += (area.height() - wrapped.height) / 2;
    else if (alignment() & Qt::AlignBottom)
        top += area.height() - wrapped.height;
    p.setPen(
        palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, foregroundRole()));
    for (int i = 0; i < wrapped.layout.lineCount(); ++i) {
        const QTextLine line = wrapped.layout.lineAt(i);
        qreal left = area.left();
        if (alignment() & Qt::AlignHCenter)
            left += (area.width() - line.naturalTextWidth()) / 2;
        else if (alignment() & Qt::AlignRight)
            left += area.width() - line.naturalTextWidth();
        line.draw(&p, QPointF(left, top) - QPointF(line.x(), 0));
    }
}

void ClickLabel::keyPressEvent(QKeyEvent* event) {
    // A label with keys of its own leaves Return to the window (its default button).
    if (onKey ? onKey(event) : keyboardClick(event, *this)) {
        event->accept();
        return;
    }
    QLabel::keyPressEvent(event);
}

void shrinkToFit(QLineEdit* box) {
    const QFont design = box->font();
    auto fit = [box, design] {
        // What the box leaves for the text: its frame and its text margins.
        const QMargins margins = box->textMargins();
        const int room = box->contentsRect().width() - margins.left() - margins.right() - 4;
        const QFont fitted = fittedFont(design, box->text(), QSize(room, box->height()), false);
        if (box->font() != fitted)
            box->setFont(fitted);
    };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}

// ---------------------------------------------------------------------------------------
PictureControl::PictureControl(QWidget* parent) : QWidget(parent) {
    reportMouseTo(this, this);
}

void PictureControl::setPicture(const QPixmap& picture) {
    picture_ = picture;
    scaled_ = QPixmap();
    update();
}

void PictureControl::setStretch(bool on) {
    stretch_ = on;
    update();
}

void PictureControl::setBorder(bool on) {
    border_ = on;
    update();
}

void PictureControl::keyPressEvent(QKeyEvent* event) {
    if (keyboardClick(event, *this)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void PictureControl::paintEvent(QPaintEvent*) {
    if (picture_.isNull() && !border_ && !hasFocus())
        return;
    QPainter p(this);
    if (!picture_.isNull()) {
        if (stretch_) {
            // Scaled once per size, smoothly, as a label scales its picture.
            const QSize device = size() * devicePixelRatioF();
            if (scaled_.size() != device) {
                scaled_ = QPixmap::fromImage(picture_.toImage().scaled(
                    device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
                scaled_.setDevicePixelRatio(devicePixelRatioF());
            }
            p.drawPixmap(0, 0, scaled_);
        } else {
            p.drawPixmap(0, 0, picture_);
        }
    }
    if (border_) {
        p.setPen(QPen(Qt::black, 1));
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
    drawFocusRing(p, this);
}

QPixmap questionMarkPicture(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0, 128), 1));
    p.setBrush(QColor(255, 255, 160));
    p.drawEllipse(QRectF(0.5, 0.5, size - 1.0, size - 1.0));
    QFont font = formFont(Face::Arial, 9.75, kBold);
    font.setPixelSize(std::max(8, size - 4));
    p.setFont(font);
    p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, QStringLiteral("?"));
    return pixmap;
}

HelpIcon::HelpIcon(QWidget* parent, const char* name, const QString& tooltip, AppContext& context,
                   std::function<std::string()> topic)
    : PictureControl(parent) {
    setObjectName(QString::fromLatin1(name));
    setToolTip(tooltip);
    setStretch(true);
    setPicture(questionMarkPicture(32));
    setCursor(Qt::PointingHandCursor);
    // From the keyboard too: a stop of its own, a button to screen readers.
    setFocusPolicy(Qt::TabFocus);
    setAccessibleRole(this, QAccessible::Button);
    setAccessibleName(tooltip);
    onClick = [&context, topic = std::move(topic)](MouseButton b) {
        if (b == MouseButton::Middle || !context.showHelp)
            return;
        context.showHelp(topic());
    };
}

}  // namespace zarv::forms
