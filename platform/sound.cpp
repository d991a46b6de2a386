#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace zarv {

QtSoundPlayer::QtSoundPlayer(std::function<void()> defaultSound)
    : defaultSound_(defaultSound ? std::move(defaultSound) : [] { QApplication::beep(); }) {}
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const std::string& path) {
    if (path.empty()) return;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        defaultSound_();
        return;
    }
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        // A file that turns out not to be a playable WAV gets the default sound.
        QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
            if (effect_->status() == QSoundEffect::Error) defaultSound_();
        });
    }
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    effect_->play();  // plays as soon as the file is loaded
}

void QtSoundPlayer::beep() { QApplication::beep(); }

}  // namespace zarv
