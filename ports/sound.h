// Asynchronous sounds: the program's WAV files, or the default sound where one is missing.
#pragma once

#include <string>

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

}  // namespace zarv
