/*
 * Keeps each caption's own tooltip from construction, so that show() can put a warning in its
 * place and later restore it. Both loops start at kClockB; the entries before it stay null and are
 * not touched.
 */
#include "mainwindow/caption_warnings.h"

#include "core/face_style.h"
#include "forms/forms.h"
#include "mainwindow/colours.h"
#include "mainwindow/zarvfrm.h"

namespace zarv {

CaptionWarnings::CaptionWarnings(ZarvFrm& window) {
    for (std::size_t i = kClockB; i < captions_.size(); ++i) {
        captions_[i] = window.captionLabel(static_cast<int>(i));
        ownTooltips_[i] = captions_[i]->toolTip();
    }
}

void CaptionWarnings::show(const std::array<ClockCheck, kClockCount>& checks,
                           std::int16_t darkPanel) {
    const ColourScheme scheme = colourSchemeFor(darkPanel);
    for (std::size_t i = kClockB; i < captions_.size(); ++i) {
        QLabel* caption = captions_[i];
        const ClockCheck& c = checks[i];
        // Set for clocks that are right as well, since this is what takes an earlier warning
        // colour off again.
        forms::setColours(caption,
                          forms::readableAgainst(toQColor(c.stale ? scheme.warning : scheme.captions),
                                                 toQColor(scheme.background)));
        caption->setToolTip(
            c.stale ? forms::plainToolTip(forms::trComposed(c.tooltip, kClockWarningTexts))
                    : ownTooltips_[i]);
    }
}

}  // namespace zarv
