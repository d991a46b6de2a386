// Settings changed since the last save are written a few seconds after the last change,
// once, with the same save as everywhere else: a program killed outright then loses at
// most those seconds. Nothing runs while nothing changes: changes are noticed where they
// can happen (the tick, a move of the window), and only then does a timer start.
#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <string>

namespace zarv {

class SettingsAutosave : public QObject {
public:
    // `bytes` gives the settings as the file would hold them; `save` writes the file.
    SettingsAutosave(std::function<std::string()> bytes, std::function<void()> save,
                     int quietMs, QObject* parent = nullptr);

    // Something may have changed: a new change starts the quiet spell again.
    void check();
    // The settings were just written (by any save): nothing is waiting.
    void saved();
    bool waiting() const { return timer_.isActive(); }

private:
    std::function<std::string()> bytes_;
    std::function<void()> save_;
    QTimer timer_;
    std::string saved_;
    std::string seen_;
};

}  // namespace zarv
