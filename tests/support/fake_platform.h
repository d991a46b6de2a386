// Fakes of the platform drivers for tests: a settable clock, recorders of sounds, window
// stacking, hidden files, opened addresses and started programs, scripted message boxes,
// a printer that writes PDF files, a clock setter that only records and a tray icon.
// FakePlatform bundles one of each.
#pragma once

#include <QPageLayout>
#include <QPageSize>
#include <QPointer>
#include <QPrinter>
#include <QString>
#include <QWidget>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ports/platform.h"
#include "support/fake_clock_setter.h"
#include "support/fake_timers.h"
#include "support/fake_zone_clock.h"
#include "support/utc_time.h"

namespace zarv {

class FakeTimeSource final : public TimeSource {
public:
    LocalTime time{2026, 12, 15, 10, 20, 30};
    LocalTime now() const override { return time; }
    void set(const LocalTime& t) { time = t; }
};

class RecordingSoundPlayer final : public SoundPlayer {
public:
    std::vector<std::string> played;
    int beeps = 0;
    // Plays and beeps in the order they came, a beep as "beep".
    std::vector<std::string> sequence;
    void play(const std::string& path) override {
        played.push_back(path);
        sequence.push_back(path);
    }
    void beep() override {
        ++beeps;
        sequence.push_back("beep");
    }
};

class RecordingStacking final : public WindowStacking {
public:
    struct Call {
        QWidget* window;
        bool topmost;
        // Null once the window is gone: a later window may be given the same address.
        QPointer<QWidget> alive;
    };
    std::vector<Call> calls;
    bool topmost = false;  // as the last call left it

    void setTopmost(QWidget* window) override {
        calls.push_back({window, true, window});
        topmost = true;
    }
    void clearTopmost(QWidget* window) override {
        calls.push_back({window, false, window});
        topmost = false;
    }

    // Calls that made `window` topmost; those for a window since deleted never count.
    int topmostCalls(const QWidget* window) const {
        int n = 0;
        for (const Call& c : calls)
            if (c.alive && c.alive.data() == window && c.topmost)
                ++n;
        return n;
    }
};

class RecordingFileAttributes final : public FileAttributes {
public:
    std::vector<std::string> hidden;
    void setHiddenOnly(const std::string& path) override { hidden.push_back(path); }
};

// Records every message box and answers from a script; with the script empty it
// answers Ok (or Yes for a Yes/No question).
class ScriptedMessageBoxes final : public MessageBoxes {
public:
    struct Shown {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };
    std::vector<Shown> shown;
    std::deque<Answer> answers;
    // What happens while the box is up (the user taking their time, say).
    std::function<void()> whileAsking;

    Answer ask(QWidget*, const QString& text, Buttons buttons, Icon icon,
               const QString& title) override {
        shown.push_back({text, buttons, icon, title});
        if (whileAsking)
            whileAsking();
        if (!answers.empty()) {
            const Answer a = answers.front();
            answers.pop_front();
            return a;
        }
        return (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) ? Answer::Yes
                                                                              : Answer::Ok;
    }
};

class RecordingShellOpener final : public ShellOpener {
public:
    std::vector<QString> opened;
    bool succeeds = true;
    bool open(const QString& address) override {
        opened.push_back(address);
        return succeeds;
    }
};

// Prints to a PDF file on A4 without margins, so page positions are paper positions.
// With `missing` set it behaves as a computer without a printer.
class PdfPrinter final : public Printer {
public:
    QString outputPath;
    bool missing = false;
    QString missingReason = QStringLiteral("No default printer is set up on this computer.");
    int documents = 0;

    // What the save dialog answers for a PDF file offered instead (empty: cancelled).
    QString pdfPath;
    int pdfAsked = 0;
    QString askPdfPath(QWidget*, const QString&) override {
        ++pdfAsked;
        return pdfPath;
    }

    std::unique_ptr<QPrinter> openDocument(QString& error) override {
        if (missing) {
            error = missingReason;
            return nullptr;
        }
        ++documents;
        auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(outputPath);
        printer->setPageSize(QPageSize(QPageSize::A4));
        printer->setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
        return printer;
    }
};

// A notification area that records the icon; `available` false is a desktop without one.
class FakeTrayIcon final : public TrayIcon {
public:
    bool available_ = true;
    bool shown_ = false;
    QString tip;
    QIcon icon;
    int adds = 0;
    int removes = 0;

    bool available() override { return available_; }
    void add(const QIcon& i, const QString& t) override {
        ++adds;
        icon = i;
        tip = t;
        shown_ = true;
    }
    void modify(const QString& t) override {
        if (shown_)
            tip = t;
    }
    void remove() override {
        ++removes;
        shown_ = false;
    }
    bool shown() const override { return shown_; }
    // The user does something to the icon.
    void mouse(Mouse m, QPoint at = QPoint(10, 10)) {
        if (onMouse)
            onMouse(m, at);
    }
};

// Records program starts; a program listed in `failing` cannot be started.
class RecordingProcessStarter final : public ProcessStarter {
public:
    std::vector<std::string> started;
    std::vector<std::string> failing;
    bool start(const std::string& program, const std::string&) override {
        for (const auto& f : failing)
            if (f == program)
                return false;
        started.push_back(program);
        return true;
    }
};

// A fixed reading of the clock's health: the time service's switch and the kernel's
// discipline as adjtimex would give them.
class FakeClockHealth final : public ClockHealthReader {
public:
    ClockHealth health;
    int reads = 0;
    ClockHealth read() override {
        ++reads;
        return health;
    }
};

// The time servers this computer is told to use, as given.
class FakeTimeServers final : public TimeServerFinder {
public:
    ConfiguredTimeServers servers;
    ConfiguredTimeServers find() override { return servers; }
};

// The precise clocks of a computer whose zone is UTC, read from the settable time source
// (whole seconds, plus `subsecondNs`); the monotonic clock moves only when a test moves it.
class FakePreciseClock final : public PreciseClock {
public:
    explicit FakePreciseClock(const LocalTime& time) : time_(time) {}
    std::int64_t subsecondNs = 0;
    std::int64_t monotonic = 5000000000000;
    std::int64_t utcNowNs() const override {
        return secondsOf(time_) * 1000000000 + subsecondNs;
    }
    std::int64_t monotonicNs() const override { return monotonic; }
    LocalTime localAt(std::int64_t utcNs) const override {
        return timeOfSeconds(utcNs / 1000000000 - (utcNs % 1000000000 < 0 ? 1 : 0));
    }

private:
    const LocalTime& time_;
};

struct FakePlatform {
    FakeTimeSource time;
    FakeTimers timers;
    RecordingSoundPlayer sound;
    RecordingStacking stacking;
    RecordingFileAttributes files;
    ScriptedMessageBoxes messages;
    RecordingShellOpener shell;
    PdfPrinter printer;
    RecordingClockSetter clock;
    FakeTrayIcon tray;
    RecordingProcessStarter processes;
    FakeZoneClock zones;
    FakeClockHealth health;
    FakeTimeServers timeServers;
    FakePreciseClock precise{time.time};

    FakePlatform() { clock.time = &time.time; }
    FakePlatform(const FakePlatform&) = delete;
    FakePlatform& operator=(const FakePlatform&) = delete;

    Platform platform() {
        return {&time,  &timers,   &sound, &stacking, &files,       &messages, &shell,
                &printer, &clock, &tray, &processes, &zones, &health, &timeServers,
                /*notifications=*/nullptr, &precise};
    }
};

}  // namespace zarv
