// Asynchronous sounds: the program's WAV files, or the default sound where one is missing.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ports/sound.h"

class QSoundEffect;

namespace zarv {

class QtSoundPlayer final : public SoundPlayer {
public:
    // `defaultSound` plays where a file cannot be; the system beep unless given.
    explicit QtSoundPlayer(std::function<void()> defaultSound = {});
    ~QtSoundPlayer() override;
    void play(const std::string& path) override;
    void beep() override;

private:
    std::function<void()> defaultSound_;
    std::unique_ptr<QSoundEffect> effect_;
};

}  // namespace zarv
