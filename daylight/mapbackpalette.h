// The daylight map's sea colour palette: ten swatches, a help icon and a caption. A
// swatch click gives the map its colour and closes the palette; a click anywhere else
// closes it without a change.
#pragma once

#include <QWidget>
#include <functional>

#include "core/app_context.h"
#include "daylight/sunlight.h"
#include "ports/platform.h"

namespace zarv {

class MapBackPalette : public QWidget {
public:
    // Size of the palette, twips.
    static constexpr int kWidthTwips = 2025;
    static constexpr int kHeightTwips = 735;

    // `chosen` receives the index (2 to 11) of a clicked swatch. The palette is placed
    // relative to `mapPlace`, the daylight map window's left and top in twips.
    MapBackPalette(AppContext& context, Platform& platform, TwipsPoint mapPlace,
                   std::function<void(int)> chosen);

    // The palette cannot be moved by the user: it follows the daylight map to its place
    // relative to `mapPlace`, wholly on the screen.
    void follow(TwipsPoint mapPlace);

    // The swatch Picture1(index), 2 to 11.
    QWidget* swatch(int index) const;

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildSwatches();
    void buildControls(AppContext& context);
    void swatchClicked(int index);

    std::function<void(int)> chosen_;
};

}  // namespace zarv
