// Settings changed since the last save are written a few seconds after the last change,
// once, with the same save as everywhere else: a program killed outright then loses at
// most those seconds. Nothing runs while nothing changes: changes are noticed where they
// can happen (the tick, a move of the window), and only then does a timer start.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

#include "core/state.h"

namespace zarv {

class SettingsAutosave : public QObject {
public:
    // `settings` is the record the windows change; `encode` gives it as the file would
    // hold it; `save` writes the file.
    SettingsAutosave(const AppSettings& settings,
                     std::function<std::string(const AppSettings&)> encode,
                     std::function<void()> save, int quietMs, QObject* parent = nullptr);

    // Something may have changed: a new change starts the quiet spell again.
    void check();
    // The settings were just written (by any save): nothing is waiting.
    void saved();
    bool waiting() const { return timer_.isActive(); }
    // How many times the settings were encoded: what a check costs beyond comparing.
    long encodings() const { return encodings_; }

private:
    std::string encoded(const AppSettings& s);

    const AppSettings& settings_;
    std::function<std::string(const AppSettings&)> encode_;
    std::function<void()> save_;
    QTimer timer_;
    // What the last check saw, field by field: comparing it costs next to nothing, where
    // encoding all the records each second was the idle program's largest work.
    AppSettings seen_;
    std::string saved_;  // the file's bytes as last saved
    long encodings_ = 0;
};

}  // namespace zarv
