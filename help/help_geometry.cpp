#include "help/help_geometry.h"

#include <algorithm>

namespace zarv::help {

HelpLayout layoutHelpWindow(int width, int height, WindowState state) {
    HelpLayout l;
    const bool minimized = state == WindowState::Minimized;
    l.width = (state == WindowState::Normal && width < kNarrowestWidth) ? kSpringBackWidth : width;
    l.height = (!minimized && height < kRolledUpHeight) ? kSpringBackHeight : height;
    // The text box fills the window under the title; a window lower than that (rolled
    // up) keeps the text box as it was.
    if (l.height > 800 && !minimized)
        l.textHeight = l.height - 800;
    l.rollupEnabled = state == WindowState::Normal;
    l.textWidth = std::max(0, l.width - 120);
    l.barWidth = std::max(0, l.width - 120);
    l.titleWidth = std::max(0, l.width - 435);
    l.fillerLeft = l.titleWidth;
    return l;
}

}  // namespace zarv::help
