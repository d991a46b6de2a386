// What the system time window's AutoSet panel shows, as the internet functions decide it:
// the status list, the transfer indicator, the newsflash, the Retry button and the foot
// line. Plain data; the window draws it.
#pragma once

#include <string>
#include <vector>

#include "core/translatable.h"

namespace zarv {

inline constexpr const char* kNewsflashDesignText = ZARV_TRANSLATE_NOOP(
    "zarv",
    "Newsflashes, when available, appear here  when using Auto-Set to set the system time.");
inline constexpr const char* kRetryCaption = ZARV_TRANSLATE_NOOP("zarv", "&Retry");
inline constexpr const char* kRetryTooltip =
    ZARV_TRANSLATE_NOOP("zarv", "click here to try again if necessary.");

// Cells of the transfer indicator strip: 0..3 the turning arrow, then the two faces.
constexpr int kSmileCell = 4;
constexpr int kSadCell = 5;

// The controls the internet functions change, as the window shows them.
struct AutoPanelView {
    bool autoPanelVisible = false;
    bool framesVisible = true;  // Frame1 and Frame2, the manual controls
    std::vector<std::string> stat;
    int indicatorCell = -1;                        // LinkAniImg; -1 its design picture
    bool animating = false;                        // LinkAniTimer enabled
    std::string newsflash = kNewsflashDesignText;  // Label2
    bool newsflashRed = false;
    std::string retryCaption = kRetryCaption;  // Command2
    std::string retryTooltip = kRetryTooltip;
    bool waitShown = false;      // WaitLbl
    std::string caption;         // the window's caption; empty: as designed
    bool dstCheckShown = false;  // UptdDSTchk
    bool dstChecked = false;
    // After a run that read a time: how far the clock was from the source, in words
    // ("Your clock is 0.042 s ahead of ntp.example.org"); empty before.
    std::string offsetLine;
};

}  // namespace zarv
