// Asynchronous sounds: the program's WAV files, or the default sound where one is missing.
#pragma once

#include <functional>
#include <memory>
#include <string>

class QSoundEffect;

namespace zarv {

class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    // Starts `path` and returns at once; a new sound stops the one playing. An empty
    // path does nothing; a missing or unreadable file plays the default sound.
    virtual void play(const std::string& path) = 0;
    // The system beep.
    virtual void beep() = 0;
};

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
