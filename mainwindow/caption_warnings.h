// Shows on the clock window which clocks keep another offset than their place does now:
// the caption turns to the warning colour and its tooltip says what to do. Clocks that
// are right get their own colour and tooltip back.
#pragma once

#include <QLabel>
#include <QString>
#include <array>

#include "core/state.h"
#include "zones/dst_watch.h"

namespace zarv {

class ZarvFrm;

class CaptionWarnings {
public:
    explicit CaptionWarnings(ZarvFrm& window);

    // Marks the captions of clocks B to G after `checks`, in the colours of the panel
    // `darkPanel` chooses. Call it again after the panel's colours were set (ColChg sets
    // every caption to the caption colour).
    void show(const std::array<ClockCheck, kClockCount>& checks, std::int16_t darkPanel);

private:
    std::array<QLabel*, kClockCount> captions_{};
    std::array<QString, kClockCount> ownTooltips_;  // as the window defines them
};

}  // namespace zarv
