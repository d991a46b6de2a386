// How a window of this program is built: the shared forms toolkit, below every window
// folder and above platform/.
//
// - fonts.h: the one table from a design face ("MS Sans Serif", "Small Fonts", "Arial",
//   "Times New Roman") and size in points to an installed face: formFont(Face, points,
//   kBold | ...). Windows never name installed fonts themselves.
// - placement.h: controls placed by design twips (placeTwips, moveTwips, ...).
// - mouse.h: press, click and double-click of any control by button (reportMouse), in
//   the order a form reports them.
// - controls.h: ClickLabel (a label with those events; setShrinkToFit draws a text that
//   is too wide in a narrower or smaller font instead of cutting it), shrinkToFit for a
//   text box, PictureControl (a picture, stretched or not, or a transparent mouse area),
//   HelpIcon (a click makes the help request for its topic through AppContext::showHelp),
//   setColours.
// - layout.h: a window's controls as a table (kind, name, container, twips box, text,
//   look, flags) that one builder makes in order; Layout::get<T>(name) finds them.
// - access.h: the rules every window follows for the keyboard (Tab in reading order, Return,
//   Esc), for screen readers (roles, names, values) and for colours (a fixed background
//   fixes its text: setBackground), installed once by the first layout.
// - window_rules.h: applyLoadRules, what a window does when it loads (the program's icon,
//   "b.wav", on top unless the alarm reminder is up); keepOnTop and playSound for later;
//   bringToFront, how a window the user asked for comes up.
// - translate.h: tr(text), a text in the user's language; the layout builder translates
//   the texts and tips of its rows itself.
//
// A window keeps its control names (objectName) as designed, builds its controls in its
// constructor from these pieces, and forwards their events to its plain C++ logic.
#pragma once

#include "forms/access.h"
#include "forms/controls.h"
#include "forms/fonts.h"
#include "forms/layout.h"
#include "forms/mouse.h"
#include "forms/placement.h"
#include "forms/translate.h"
#include "forms/window_rules.h"
