// The daylight map window: the world map with the night worked out from where the sun
// stands laid over it, and its palette of sea colours. The rules are in daylight/sunlight.h;
// these windows show them and forward their events.
#pragma once

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <string>

#include "core/app_context.h"
#include "daylight/sunlight.h"
#include "ports/platform.h"

namespace zarv {

namespace forms {
class ClickLabel;
}
class MapBackPalette;

// What the daylight map takes from the clock window.
struct SunlightLinks {
    // The clock window's left and top, twips.
    std::function<TwipsPoint()> clockWindowPlace;
    // Closes the clock pop-up menu if it is open.
    std::function<void()> closePopupMenu;
};

class SunlightFrm : public QWidget {
public:
    // The client area, twips: the map picture with its border and the label under it.
    static constexpr int kClientWidthTwips = 3000;
    static constexpr int kClientHeightTwips = 1485;

    // Opens the window in the normal state (loading it first when it is not open) and
    // returns it. The pop-up menu, the tray menu and the start-up option call this.
    static SunlightFrm* open(AppContext& context, Platform& platform, SunlightLinks links);
    // The open window, if any.
    static SunlightFrm* instance();

    const Sunlight& logic() const { return logic_; }
    // Timer1's tick.
    void tick();
    // The window became the program's active window again.
    void activated();
    // Opens the palette (or brings it forward).
    MapBackPalette* openPalette();
    // A swatch of the palette was chosen.
    void swatchChosen(int index);

    QWidget* nightOverlay() const { return nightOverlay_; }
    QWidget* mapPicture() const { return picture_; }
    QTimer& timer() { return timer_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    SunlightFrm(AppContext& context, Platform& platform, SunlightLinks links);
    void buildControls();
    void load();
    void render();
    void closePopupMenu();
    TwipsPoint placeTwips() const;

    AppContext& context_;
    Platform& platform_;
    SunlightLinks links_;
    Sunlight logic_;
    QTimer timer_;
    bool needsActivation_ = true;
    bool loaded_ = false;

    QWidget* picture_ = nullptr;       // Picture1: the map, sea colour behind it
    QWidget* nightOverlay_ = nullptr;  // NightOverlay, inside the map picture
    forms::ClickLabel* msglbl_ = nullptr;
    QPointer<MapBackPalette> palette_;
    // The night the overlay shows, so that it is redrawn only when it changes.
    NightPicture shownNight_;
    bool nightShown_ = false;
};

// The night as a picture: opaque black pixels on a transparent ground.
QImage nightImage(const NightPicture& night);

}  // namespace zarv
