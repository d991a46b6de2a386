// The clock window's controls as tables: the seven clock columns on the clock panel, the
// date page over the GMT / UTC column, the control strip, the float pin and the show/hide
// arrows on the left edge. The window keeps what they do.
#pragma once

#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <vector>

#include "core/face_style.h"
#include "core/state.h"
#include "forms/controls.h"
#include "mainwindow/face_surface.h"

namespace zarv {

struct ClockControls {
    QWidget* panel = nullptr;      // Cpanel: the clocks; moves up while the analogues hide
    QWidget* datePanel = nullptr;  // DateFrame
    QWidget* strip = nullptr;      // CtrlPanel1
    std::array<FaceWidget*, kClockCount> faces{};
    std::array<QLabel*, kClockCount> captions{};
    std::array<QLabel*, kClockCount> times{};
    std::array<QLabel*, kClockCount> days{};
    QLabel* date = nullptr;
    QLabel* weekday = nullptr;
    QLabel* month = nullptr;
    QLabel* year = nullptr;
    QWidget* mark = nullptr;  // Xlbl: "ZARV" under the page
    std::array<QPushButton*, 2> accessories{};  // Command1, Command2
    QPushButton* width = nullptr;               // OntopBtn: more or fewer clocks
    QRadioButton* pin = nullptr;                // Option1: float on top
    QWidget* upGrey = nullptr;
    QWidget* upGreen = nullptr;
    QWidget* downGreen = nullptr;
    QWidget* downRed = nullptr;
    QWidget* focusKeeper = nullptr;  // Keepfcs: only takes the focus the window parks
    std::array<QImage, 3> dials;     // white, pale yellow, black
    // Every control whose mouse actions the window takes, by its name.
    std::vector<QWidget*> pointed;
};

// Builds the controls onto `window`, stacked and shown as a start finds them.
ClockControls buildClockControls(QWidget* window);

// A colour scheme on the window: the background of the window and its panels, `dial` on
// every face, the captions' colour.
void showColourScheme(QWidget* window, const ClockControls& ui, const ColourScheme& scheme,
                      const QImage& dial);
// The time and day labels: black boxes, their text in the stored colours.
void showLabelColours(const ClockControls& ui, Colour times, Colour days);

}  // namespace zarv
