// The signals a desktop ends programs with (SIGTERM at logout, SIGHUP when the terminal
// goes, SIGINT from the keyboard), turned into a notice in the event loop: the handler
// only writes a byte to a pipe, and the loop reads it like any other input. The program
// then ends the way it always does, saving what it has, without asking anything.
#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace zarv {

class ExitSignals : public QObject {
public:
    // `ending` runs in the event loop once a signal came; the signals' handlers stay
    // until this object goes.
    explicit ExitSignals(std::function<void(int signal)> ending, QObject* parent = nullptr);
    ~ExitSignals() override;

    ExitSignals(const ExitSignals&) = delete;
    ExitSignals& operator=(const ExitSignals&) = delete;

    // Whether the handlers are in place.
    bool armed() const { return notifier_ != nullptr; }

private:
    void received();

    std::function<void(int)> ending_;
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace zarv
