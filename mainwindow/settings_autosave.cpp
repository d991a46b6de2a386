#include "mainwindow/settings_autosave.h"

namespace zarv {

SettingsAutosave::SettingsAutosave(const AppSettings& settings,
                                   std::function<std::string(const AppSettings&)> encode,
                                   std::function<void()> save, int quietMs, QObject* parent)
    : QObject(parent),
      settings_(settings),
      encode_(std::move(encode)),
      save_(std::move(save)),
      seen_(settings) {
    timer_.setSingleShot(true);
    timer_.setInterval(quietMs);
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (encoded(settings_) != saved_)
            save_();  // which calls saved()
    });
}

std::string SettingsAutosave::encoded(const AppSettings& s) {
    ++encodings_;
    return encode_(s);
}

void SettingsAutosave::check() {
    if (settings_ == seen_)
        return;
    seen_ = settings_;
    // A change the file cannot hold (a caption past its length) is no change to save.
    if (encoded(seen_) == saved_)
        timer_.stop();  // changed back
    else
        timer_.start();
}

void SettingsAutosave::saved() {
    seen_ = settings_;
    saved_ = encoded(seen_);
    timer_.stop();
}

}  // namespace zarv
