// The clock settings window: points clock B (the local zone) or one of clocks 3 to 7
// at a time zone, with the map, the place list and the DST information panel.
#pragma once

#include <QPointer>
#include <QWidget>

#include "core/app_context.h"
#include "ports/platform.h"
#include "zones/clock_settings.h"

class QFrame;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QScrollBar;
class QKeyEvent;
class QLabel;

namespace zarv {

namespace forms {
class ClickLabel;
class Layout;
}  // namespace forms
class DstTextBox;
class MapScrollBar;
class ZoneMap;

class SetTimeFrm : public QWidget {
public:
    // Client area in twips (the window's outer size is 5205 x 4380).
    static constexpr int kClientWidthTwips = 5115;
    static constexpr int kClientHeightTwips = 4335;

    SetTimeFrm(AppContext& context, Platform& platform, QWidget* parent = nullptr);

    // What the clock window's double-click and the pop-up menu call: points the window
    // at clock `letter` ('B' to 'G') with `captionText` in the caption box ("GMT / UTC"
    // for B, else the clock's caption label), loading the window first when it is not
    // open, and shows it. Returns the window.
    static SetTimeFrm* openFor(AppContext& context, Platform& platform, char letter,
                               const QString& captionText);
    // The open window, if any.
    static SetTimeFrm* instance();

    // The window became the program's active window again: reloads the stored clock.
    void activated();

    void DoCityList();
    void MapClik(const float& offsetHours);
    void AutoScrollMap();
    void AnalyseTimeDiff();
    void GoSeek();

    const ClockSettings& logic() const { return logic_; }

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMap();
    void setUpMap();
    void buildRightColumn();
    void setUpRightColumn(const forms::Layout& layout);
    void connectRightColumn();
    void buildGmtPanel();
    void buildDstPanel();
    void connectDstPanel();
    void openDstPanel();
    void searchClicked();
    void render();
    void play(const std::string& name);
    void placeClicked(QListWidgetItem* item);
    // A key on the hour, minute or DST box: the arrows and + and - step it. True when taken.
    bool stepBox(forms::ClickLabel* box, QKeyEvent* event);

    AppContext& context_;
    Platform& platform_;
    ClockSettings logic_;
    bool needsActivation_ = true;

    QFrame* mapWindow_ = nullptr;
    ZoneMap* map_ = nullptr;
    MapScrollBar* scroll_ = nullptr;
    forms::ClickLabel* info_ = nullptr;
    forms::ClickLabel* mendLabel_ = nullptr;
    QPushButton* mendButton_ = nullptr;
    QLineEdit* captionBox_ = nullptr;
    forms::ClickLabel* zoneLabel_ = nullptr;
    forms::ClickLabel* hourBox_ = nullptr;
    forms::ClickLabel* minuteBox_ = nullptr;
    forms::ClickLabel* dstBox_ = nullptr;
    QListWidget* places_ = nullptr;
    // The press that went before a click in the place list chose a new place.
    bool placeChosenByPress_ = false;
    QPushButton* applyButton_ = nullptr;
    QWidget* gmtPanel_ = nullptr;

    QWidget* dstPanel_ = nullptr;
    QLineEdit* searchBox_ = nullptr;
    QPushButton* searchButton_ = nullptr;
    forms::ClickLabel* instruction_ = nullptr;
    DstTextBox* dstText_ = nullptr;
    std::u16string shownDstText_;
};

}  // namespace zarv
