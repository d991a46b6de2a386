// Small controls the settings window is built from: labels that act as buttons, a text
// box that reports clicks, and the window's fonts and pictures.
#pragma once

#include <QLabel>
#include <QPlainTextEdit>
#include <functional>

#include "zones/clock_settings.h"

namespace zarv {

// A label used as a button: a press of any button, a click (press and release over it
// with the left or right button) and a double-click.
class ClickLabel : public QLabel {
public:
    using QLabel::QLabel;

    std::function<void(MouseButton)> onPress;
    std::function<void()> onClick;
    std::function<void()> onDoubleClick;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_ = false;
};

// The DST text: read-only, reporting a click once the caret has moved.
class DstTextBox : public QPlainTextEdit {
public:
    using QPlainTextEdit::QPlainTextEdit;
    std::function<void()> onClick;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

MouseButton toMouseButton(Qt::MouseButton button);

// A font sized in points at the designed 96 dots per inch, with Linux stand-ins for
// the Windows families.
QFont formFont(const QString& family, double points, bool bold = false, bool underline = false);

// Pictures of the help icons and the search button.
QPixmap questionMarkPicture(int size);
QPixmap searchPicture(int width, int height);

// Places a control at a position and size given in twips.
void placeTwips(QWidget* widget, int left, int top, int width, int height);

}  // namespace zarv
