// The controls windows are built from: a label that reports its mouse actions and can
// shrink its text to fit, a picture control, and the help icon.
#pragma once

#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "forms/mouse.h"

class QKeyEvent;
class QLineEdit;

namespace zarv::forms {

// Text and background colours of a control; an invalid background leaves the control
// transparent.
void setColours(QWidget* w, const QColor& text, const QColor& back = QColor());

// The font, at most `font`'s size, in which `text` fits `box` (one line, or wrapped at
// word breaks when `wordWrap`): the letters are narrowed first, down to 70 per cent of
// the face's own width, then made smaller, down to 6 pixels. A text that fits already keeps
// `font`.
QFont fittedFont(const QFont& font, const QString& text, const QSize& box, bool wordWrap);
// Whether `text` in `font` fits `box` without being cut.
bool textFits(const QFont& font, const QString& text, const QSize& box, bool wordWrap);

// `text` as a tooltip shows it, letter for letter: a tooltip that looks like markup is read
// as markup, so such a text goes in escaped.
QString plainToolTip(const QString& text);

class ClickLabel : public QLabel, public MouseHandlers {
public:
    explicit ClickLabel(QWidget* parent = nullptr);
    ClickLabel(const QString& text, QWidget* parent);

    // A text wider than the label is drawn in a fitted font instead of being cut.
    void setShrinkToFit(bool on);
    bool shrinkToFit() const { return shrinkToFit_; }
    // The font the current text is drawn in.
    QFont shownFont() const;

    // Keys while the label has the keyboard focus (a label that takes it: setFocusPolicy);
    // true when the key was taken. Without it, Return and Space press and click it; with
    // it, those are its own too.
    std::function<bool(QKeyEvent*)> onKey;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool shrinkToFit_ = false;
};

// Keeps the text of a text box in view: a text wider than the box is shown in a fitted
// font (the box's font when it was called is the design font).
void shrinkToFit(QLineEdit* box);

// A picture on a form: drawn at its top left or stretched over the control; with no
// picture, a transparent area that only takes the mouse.
class PictureControl : public QWidget, public MouseHandlers {
public:
    explicit PictureControl(QWidget* parent = nullptr);

    void setPicture(const QPixmap& picture);
    const QPixmap& picture() const { return picture_; }
    void setStretch(bool on);
    void setBorder(bool on);  // a single black border

protected:
    void paintEvent(QPaintEvent* event) override;
    // With the keyboard focus (one that takes it: setFocusPolicy), Return and Space press
    // and click it.
    void keyPressEvent(QKeyEvent* event) override;

private:
    QPixmap picture_;
    QPixmap scaled_;  // the picture stretched to the control
    bool stretch_ = false;
    bool border_ = false;
};

// The question mark of the help icons, `size` pixels square.
QPixmap questionMarkPicture(int size);

// A help icon: a click (left or right button) makes the help request for the topic
// `topic()` gives at that moment: the help window's last topic becomes the one on its
// screen, it shows the topic and comes up.
class HelpIcon : public PictureControl {
public:
    HelpIcon(QWidget* parent, const char* name, const QString& tooltip, AppContext& context,
             std::function<std::string()> topic);
};

}  // namespace zarv::forms
