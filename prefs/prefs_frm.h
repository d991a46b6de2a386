// The preferences window, "ZARV Preferences": how ZARV starts, what it shows when
// minimised, the look of the clock window, the daily scheduler and the internet
// connection. Five frames, two of which expand over the ones below them.
#pragma once

#include <QPointer>
#include <QWidget>
#include <array>

#include "core/app_context.h"
#include "ports/platform.h"
#include "prefs/preferences.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace zarv {

namespace forms {
struct Control;
class Layout;
}  // namespace forms

class PrefsFrm : public QWidget {
public:
    // Client area, twips.
    static constexpr int kWidthTwips = 4125;
    static constexpr int kHeightTwips = 5295;

    // Loads the window (fresh on each opening) or brings the open one forward.
    static PrefsFrm* open(AppContext& context, Platform& platform, Preferences::Services services);
    // The open window, if any.
    static PrefsFrm* instance();

    const Preferences& logic() const { return logic_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PrefsFrm(AppContext& context, Platform& platform, Preferences::Services services);
    void buildStartupFrame();
    void buildTaskbarFrame();
    void buildDisplayFrame();
    void buildSchedulerFrame();
    void buildConnectionFrame();
    void connectConnectionFrame();
    forms::Control helpRow(const char* name, const char* parent, const char* topic, int left,
                           int top);
    void connectDisplayFrame(const forms::Layout& layout);
    void connectSamples(const forms::Layout& layout);
    // Runs a logic step and shows its outcome.
    template <typename F>
    void act(F&& step) {
        step();
        render();
    }
    void render();

    AppContext& context_;
    Platform& platform_;
    Preferences logic_;

    QPushButton* dummy_ = nullptr;
    QGroupBox* startupFrame_ = nullptr;     // Frame1
    QGroupBox* displayFrame_ = nullptr;     // Frame5
    QGroupBox* schedulerFrame_ = nullptr;   // Frame7
    QGroupBox* connectionFrame_ = nullptr;  // Frame4
    QPushButton* startOptCmd_ = nullptr;
    QPushButton* clkDisCmd_ = nullptr;
    QRadioButton* normOpt_ = nullptr;
    QRadioButton* minOpt_ = nullptr;
    QRadioButton* option3_ = nullptr;
    QRadioButton* option1_ = nullptr;
    QCheckBox* stChk_ = nullptr;
    QRadioButton* black_ = nullptr;
    QRadioButton* option2_ = nullptr;
    QButtonGroup* backgroundGroup_ = nullptr;
    QCheckBox* autoChk_ = nullptr;
    QCheckBox* getCtChk_ = nullptr;
    QLineEdit* autCorrTime_ = nullptr;
    QRadioButton* directOpt_ = nullptr;
    QRadioButton* proxyOpt_ = nullptr;
    QRadioButton* systemOpt_ = nullptr;
    QButtonGroup* connectionGroup_ = nullptr;
    QLineEdit* proxyText_ = nullptr;
    QLabel* proxyLabel_ = nullptr;  // Label2, or what is wrong with the proxy text
    std::array<QCheckBox*, 5> startupChecks_{};
    QListWidget* customClockLst_ = nullptr;
};

}  // namespace zarv
