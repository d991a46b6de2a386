// The alarm settings window: edits the one reminder alarm and carries it. Once Set it is
// hidden, not closed, and its timer watches for the alarm moment.
#pragma once

#include <QDeadlineTimer>
#include <QTimer>
#include <QWidget>

#include "alarm/alarm_settings.h"

class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zarv {

namespace forms {
class Layout;
}

class AlarmService;

class AlarmFrm : public QWidget {
public:
    // Client area, twips (the window as a whole is about 5385 wide).
    static constexpr int kClientWidthTwips = 5295;
    static constexpr int kClientHeightTwips = 2115;
    static constexpr int kLeftTwips = 2235;
    static constexpr int kTopTwips = 3960;

    explicit AlarmFrm(AlarmService& service);
    ~AlarmFrm() override;

    // Set (Command1): arms the alarm from the boxes, hides the window.
    void Set();
    // Cancel Alarm (Command2).
    void cancelAlarm();
    // One tick of Timer1.
    void timerTick();

    // Timer1's Enabled: the one sign of a pending alarm. Switched off and on again (a
    // question answered No), the alarm keeps its due time: the next tick comes when it
    // would have come, and ticks missed meanwhile are made up at once.
    bool timerEnabled() const { return timer_.isActive(); }
    void setTimerEnabled(bool on);
    int timerInterval() const { return timer_.interval(); }
    // Milliseconds to the next tick; 0 when none is due.
    int msToNextTick() const { return timer_.isActive() ? timer_.remainingTime() : 0; }

    // What the reminder's snooze does to the window: Timed clicked, then the boxes typed.
    void clickTimed();
    void typeDuration(const QString& hours, const QString& minutes);

    // An unload from outside (the reminder's Stop): no question, no close rule.
    void unload();

    const AlarmSettings& logic() const { return logic_; }
    QString messageText() const;
    bool audible() const { return logic_.form().soundOn; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildControls();
    void connectControls(const forms::Layout& layout);
    void render();
    void onBoxChanged(QLineEdit* box);
    void paintRules();
    void startTicks(int firstMs);
    void checkAlarm();  // counts a minute or compares the time; fires when it is time

    AlarmService& service_;
    AlarmSettings logic_;
    QTimer timer_;
    // When the next tick is due, kept while the timer is off so that switching it on
    // again does not move the alarm.
    QDeadlineTimer nextTick_{QDeadlineTimer::Forever};
    bool unloading_ = false;
    bool paintRulesQueued_ = false;

    QRadioButton* timed_ = nullptr;
    QRadioButton* timeset_ = nullptr;
    QLineEdit* hrTxt_ = nullptr;
    QLineEdit* minTxt_ = nullptr;
    QLineEdit* timHrTxt_ = nullptr;
    QLineEdit* timMinTxt_ = nullptr;
    QLineEdit* text1_ = nullptr;
    QRadioButton* soundOn_ = nullptr;
    QRadioButton* soundOff_ = nullptr;
    QPushButton* setButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace zarv
