#include "platform/sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

namespace zarv {

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play(const std::string& path) {
    if (path.empty()) return;
    const QString file = QString::fromStdString(path);
    const QFileInfo info(file);
    if (!info.isFile() || !info.isReadable()) {
        QApplication::beep();
        return;
    }
    if (!effect_) {
        effect_ = std::make_unique<QSoundEffect>();
        // A file that turns out not to be a playable WAV gets the default sound.
        QObject::connect(effect_.get(), &QSoundEffect::statusChanged, effect_.get(), [this] {
            if (effect_->status() == QSoundEffect::Error) QApplication::beep();
        });
    }
    effect_->stop();
    effect_->setSource(QUrl::fromLocalFile(info.absoluteFilePath()));
    effect_->play();  // plays as soon as the file is loaded
}

}  // namespace zarv
