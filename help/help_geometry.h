// Sizes of the help windows and the help window's resize and roll rules. All values are
// twips of the whole window (frame included). Plain C++.
#pragma once

#include <optional>

namespace zarv::help {

// The frame around a window's client area: borders, and the title bar for the height.
inline constexpr int kFrameWidth = 120;
inline constexpr int kFrameHeight = 390;

// The help window when it loads.
inline constexpr int kHelpLeft = 300;
inline constexpr int kHelpTop = 1200;
inline constexpr int kHelpWidth = 6400;
inline constexpr int kHelpHeight = 5000;
// At the first start of the program.
inline constexpr int kGettingStartedTop = 0;
inline constexpr int kGettingStartedHeight = 3200;

// Rolled up, only the title bar and the button row show.
inline constexpr int kRolledUpHeight = 780;
// Narrower than kNarrowestWidth springs back to kSpringBackWidth; lower than
// kRolledUpHeight springs back to kSpringBackHeight.
inline constexpr int kNarrowestWidth = 4600;
inline constexpr int kSpringBackWidth = 4640;
inline constexpr int kSpringBackHeight = 1700;

// The topic list window.
inline constexpr int kTopicsLeft = 500;
inline constexpr int kTopicsTop = 220;
inline constexpr int kTopicsWidth = 4560;
inline constexpr int kTopicsHeight = 3975;

enum class WindowState { Normal, Minimized, Maximized };

struct HelpLayout {
    int width = 0;  // the window after the spring-back rules
    int height = 0;
    bool rollupEnabled = false;
    std::optional<int> textHeight;  // HelpTxt; unchanged when empty
    int textWidth = 0;              // HelpTxt
    int barWidth = 0;               // HelpBtnBar
    int titleWidth = 0;             // HelpTitleTxt
    int fillerLeft = 0;             // Picture1
};

// The help window's resize rules for a window of `width` x `height` in `state`.
HelpLayout layoutHelpWindow(int width, int height, WindowState state);

}  // namespace zarv::help
