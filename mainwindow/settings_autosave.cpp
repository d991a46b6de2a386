#include "mainwindow/settings_autosave.h"

namespace zarv {

SettingsAutosave::SettingsAutosave(std::function<std::string()> bytes,
                                   std::function<void()> save, int quietMs, QObject* parent)
    : QObject(parent), bytes_(std::move(bytes)), save_(std::move(save)) {
    timer_.setSingleShot(true);
    timer_.setInterval(quietMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (bytes_() != saved_)
            save_();  // which calls saved()
    });
}

void SettingsAutosave::check() {
    std::string now = bytes_();
    if (now == seen_)
        return;
    seen_ = std::move(now);
    if (seen_ == saved_)
        timer_.stop();  // changed back
    else
        timer_.start();
}

void SettingsAutosave::saved() {
    saved_ = bytes_();
    seen_ = saved_;
    timer_.stop();
}

}  // namespace zarv
