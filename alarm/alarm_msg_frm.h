// The reminder: the user's message, a flashing picture and, when the alarm is audible, a
// beep and "alarm.wav" every second, above every other window until the user stops the
// alarm, asks for five minutes more or double-clicks the message for a new alarm. It
// cannot be closed from its frame.
#pragma once

#include <QPushButton>
#include <QTimer>
#include <QWidget>

#include "alarm/alarm_settings.h"

namespace zarv {

class AlarmService;
class AlarmFrm;

// A button that shows a picture above its caption.
class PictureButton : public QPushButton {
public:
    PictureButton(const QString& text, const QImage& picture, QWidget* parent);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QImage picture_;
};

class AlarmMsgFrm : public QWidget {
public:
    // Client area, twips: room for the two buttons with the margin of the left one on
    // both sides.
    static constexpr int kClientWidthTwips = 4670;
    static constexpr int kClientHeightTwips = 2270;
    static constexpr int kTickMs = 500;

    AlarmMsgFrm(AlarmService& service, AlarmFrm& alarm);
    ~AlarmMsgFrm() override;

    // Timer1: started by the firing alarm before the window is shown.
    void startTimer() { timer_.start(kTickMs); }
    void stopTimer() { timer_.stop(); }
    bool timerEnabled() const { return timer_.isActive(); }
    void timerTick();

    // The three ways out.
    void stopAlarm();           // Command1 "Stop Alarm"
    void fiveMinutesMore();     // TenMinBtn "5 Minutes More"
    void messageDoubleClick();  // AlmMessg(0) double-click

    // The window goes without its close rule.
    void unload();

    std::int32_t flashCount() const { return flash_.flashCount(); }

protected:
    void closeEvent(QCloseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildControls();
    void showMessage();

    AlarmService& service_;
    AlarmFrm& alarm_;
    ReminderFlash flash_;
    QTimer timer_;
    bool unloading_ = false;
    QWidget* message_ = nullptr;
    QWidget* exclaim_ = nullptr;
};

}  // namespace zarv
