// What every window does for the keyboard, for screen readers and for the desktop's
// colours, in one place: the rules are set up once for the whole program by the first
// layout that is built, so each window gets them without code of its own.
//
// - Keyboard: Tab runs through a window's controls in reading order (set each time the
//   window is shown); Return on a focused button presses it, Return elsewhere presses the
//   window's default button; Esc closes a window that has a close button, as the button
//   would, unless the window is marked with setKeepOnEscape.
// - Screen readers: windows are frames (dialogs for tool windows), and a control can take
//   a role of its own with a value (setAccessibleRole).
// - Colours: a control that fixes its background fixes its text with it (setBackground).
#pragma once

#include <QAccessible>
#include <QColor>
#include <QPainter>
#include <QString>
#include <QWidget>

namespace zarv::forms {

// Sets up the program-wide rules above; a second call does nothing.
void installWindowRules();

// Contrast ratio of two colours, 1 to 21, as readability guidelines measure it.
double contrastRatio(const QColor& a, const QColor& b);
// Black or white, whichever reads better on `back`.
QColor readableOn(const QColor& back);

// `text`, or where it does not read on `back` at `ratio` to 1, the same hue made lighter
// (on a dark ground) or darker (on a light one) until it does.
QColor readableAgainst(const QColor& text, const QColor& back, double ratio = 4.5);
// The ratio a text in `font` needs: 3 to 1 for large type, 4.5 to 1 for the rest.
double neededContrast(const QFont& font);

// The grey nearest to a button shadow (mid grey) that still reads on `back`: a contrast of
// at least 4.5 to 1.
QColor shadowOn(const QColor& back);

// Fixes the background of `w` (Window, and Base for a box) and with it the colour of its
// text: `text` when valid, else black or white, whichever reads better.
void setBackground(QWidget* w, const QColor& back, const QColor& text = QColor());

// The background a control is seen on: its own when it fills it, else its container's.
QColor shownBackground(const QWidget* w);
// Whether `w` or a container of it fixes its background colour.
bool backgroundFixed(const QWidget* w);

// A control's role for screen readers, and the value they read out with its name (for a
// label, its text when `value` is not given). Set before the control is first asked for.
void setAccessibleRole(QWidget* w, QAccessible::Role role);
void setAccessibleValue(QWidget* w, const QString& value);
// Screen readers see `w` as one object, without the controls inside it.
void setAccessibleLeaf(QWidget* w);

// A window whose Esc does not close it (the clock window: closing it ends the program).
void setKeepOnEscape(QWidget* window);

// Tab order of the controls of `window`, in reading order: container by container, each
// one's controls row by row, left to right.
void setReadingTabOrder(QWidget* window);

// A focus ring just inside `w`, drawn by controls that paint themselves, while they have
// the keyboard focus.
void drawFocusRing(QPainter& p, const QWidget* w);

// The text of a control's design text as a screen reader reads it: without the
// ampersand that marks its access key.
QString withoutAccessKey(const QString& text);

}  // namespace zarv::forms
