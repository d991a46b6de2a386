// The clock window's small drawn controls: the show/hide arrows' pictures, the buttons of
// the control strip and the float-on-top pin.
#pragma once

#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

namespace zarv {

// A small arrow picture for the show/hide controls on the left edge, `size` logical
// pixels.
QPixmap arrowPicture(QSize size, qreal dpr, QColor colour, bool up);

// The small buttons of the control strip: a bevelled face with a glyph, a character or,
// too fine for a character at this size, a drawn double arrow (kDoubleArrow).
class StripButton : public QPushButton {
public:
    static inline const QString kDoubleArrow = QStringLiteral("<->");

    StripButton(QWidget* parent, QString glyph);

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString glyph_;
};

// The float-on-top toggle: a small graphical option button, a pin that fills it.
class PinButton : public QRadioButton {
public:
    explicit PinButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
};

}  // namespace zarv
