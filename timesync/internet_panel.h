// The internet functions on the system time window: binds AutoSet, the update retrieval
// and the "FETCH" download to the window's AutoSet panel, logo, "DST Update" box and
// transfer indicator, and shows what they decide. The window owns one and tells it when
// it closes.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <random>

#include "core/app_context.h"
#include "platform/qt_internet_transfer.h"
#include "platform/precise_clock.h"
#include "platform/qt_ntp_exchange.h"
#include "ports/platform.h"
#include "timesync/ctimes_frm.h"
#include "timesync/internet_services.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QTimer;

namespace zarv {

namespace forms {
class PictureControl;
}

class InternetPanel : public QObject {
public:
    struct Hooks {
        // Steps the clock by the offset (ns, positive forwards).
        std::function<ClockAnswer(std::int64_t offsetNs)> stepClock;
        std::function<void()> showPreferences;
        std::function<QWidget*()> preferencesWindow;  // when open, for its stacking
        std::function<void()> refreshDatePanel;       // DoCalDate of the clock window
        CTimesFrm::Hooks newsletter;
    };

    // The controls of the window the panel drives, named as designed.
    struct Controls {
        QWidget* frame1 = nullptr;              // the manual setting, hidden while AutoSet runs
        QWidget* frame2 = nullptr;              // the AutoSet button's frame, hidden likewise
        QWidget* autoPanel = nullptr;           // AutoPanel, over both frames
        QListWidget* stat = nullptr;            // Stat, the steps of a run
        QPushButton* retry = nullptr;           // Command2
        QPushButton* autoSet = nullptr;         // AutoSetBtn
        QLabel* wait = nullptr;                 // WaitLbl
        QLabel* newsflash = nullptr;            // Label2
        QCheckBox* dstUpdate = nullptr;         // UptdDSTchk
        forms::PictureControl* logo = nullptr;  // Image1
        forms::PictureControl* indicator = nullptr;  // LinkAniImg, the transfer indicator
        QLabel* health = nullptr;  // HealthLbl, how the clock is kept; may be left out
    };

    // `window` is the system time window, `controls` its controls; `linkAniTimer` is its
    // LinkAniTimer.
    InternetPanel(QWidget* window, const Controls& controls, QTimer& linkAniTimer,
                  AppContext& context, Platform& platform, Hooks hooks);
    ~InternetPanel() override;

    InternetServices& services() { return *services_; }
    QtInternetTransfer& transfer() { return transfer_; }

    // The window is closing: the transfer in progress stops.
    void closing();

private:
    bool eventFilter(QObject* watched, QEvent* event) override;
    InternetHooks servicesHooks();
    // The platform's, or the computer's own where the platform has none.
    const PreciseClock& preciseClock() const;
    void render();

    QWidget* window_;
    QTimer& linkAniTimer_;
    AppContext& context_;
    Platform& platform_;
    Hooks hooks_;
    QtInternetTransfer transfer_;
    std::unique_ptr<InternetServices> services_;
    std::mt19937 random_;

    QWidget* frame1_ = nullptr;
    QWidget* frame2_ = nullptr;
    QWidget* autoPanel_ = nullptr;
    QListWidget* stat_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* autoSetBtn_ = nullptr;
    QLabel* waitLbl_ = nullptr;
    QLabel* label2_ = nullptr;
    QColor label2Colour_;  // as designed, before a newsflash turns it dark red
    QCheckBox* dstCheck_ = nullptr;
    forms::PictureControl* image1_ = nullptr;
    forms::PictureControl* linkAniImg_ = nullptr;
    QString designCaption_;
    QLabel* healthLbl_ = nullptr;
    ClockHealth health_;  // as last read
    std::unique_ptr<QtNtpExchange> ntp_;
    SystemPreciseClock systemClock_;  // where the platform brings no clock of its own
};

}  // namespace zarv
