// The system time window, "Set Local System Time": the computer's clock set by hand, the
// local clock's caption, and the internet functions (the AutoSet panel, the update
// retrieval on the logo, the transfer indicator) through its InternetPanel.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>

#include "core/app_context.h"
#include "ports/platform.h"
#include "timesync/internet_panel.h"
#include "timesync/system_time.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QCheckBox;

namespace zarv {

namespace forms {
class PictureControl;
}

class SystTimeFrm : public QWidget {
public:
    // Client area, twips: 3405 as designed, and room on both sides so that a window
    // manager's title bar with three buttons still shows the whole caption.
    static constexpr int kDesignWidthTwips = 3405;
    static constexpr int kTitleRoomTwips = 480;
    static constexpr int kWidthTwips = kDesignWidthTwips + kTitleRoomTwips;
    // 3060 as designed, and below that the clock health line and the offset found by
    // the last AutoSet run.
    static constexpr int kHeightTwips = 3450;

    // What the window reaches of the clock window.
    struct Hooks {
        std::function<QString()> localCaption;                 // LocCap's text
        std::function<void(const QString&)> showLocalCaption;  // into LocCap at once
        std::function<bool()> alarmWindowVisible;
        // For the internet functions.
        std::function<void()> showPreferences;
        std::function<QWidget*()> preferencesWindow;
        std::function<void()> refreshDatePanel;  // DoCalDate
        CTimesFrm::Hooks newsletter;
    };

    // Loads the window without showing it (other windows may use its controls), or
    // returns the loaded one.
    static SystTimeFrm* load(AppContext& context, Platform& platform, Hooks hooks);
    // Loads it if needed and shows it.
    static SystTimeFrm* open(AppContext& context, Platform& platform, Hooks hooks);
    // The loaded window, if any.
    static SystTimeFrm* instance();

    SystemTime& logic() { return logic_; }
    QTimer& timer1() { return timer1_; }
    // What Timer1 does each second: the entry box shows the time now while it runs.
    void timer1Tick();
    QTimer& linkAniTimer() { return linkAniTimer_; }
    InternetPanel& internet() { return *internet_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    SystTimeFrm(AppContext& context, Platform& platform, Hooks hooks);
    void buildManualFrame();
    void buildAutoSetFrame();
    void buildAutoPanel();
    void buildUpdateControls();
    void keepClicked();
    void showEntry();
    void playSound(const char* file);

    AppContext& context_;
    Platform& platform_;
    Hooks hooks_;
    SystemTime logic_;
    QTimer timer1_;
    QTimer linkAniTimer_;
    InternetPanel* internet_ = nullptr;  // a child

    QGroupBox* frame1_ = nullptr;
    QGroupBox* frame2_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QLineEdit* text2_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* autoSetBtn_ = nullptr;
    QWidget* autoPanel_ = nullptr;
    QCheckBox* uptdDstChk_ = nullptr;
    forms::PictureControl* image1_ = nullptr;
    forms::PictureControl* linkAniImg_ = nullptr;
    // The controls the internet panel drives that have no member above.
    InternetPanel::Controls panelControls_;
};

// The product logo of the system time window's foot, `width` x `height` pixels.
QPixmap productLogo(int width, int height, qreal devicePixelRatio);

}  // namespace zarv
