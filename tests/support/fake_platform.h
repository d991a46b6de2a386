// Fakes of the platform drivers: a settable clock, recorders and scripted answers.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/platform.h"

namespace zarv {

class FakeTime : public TimeSource {
public:
    LocalTime now() const override { return now_; }
    void set(const LocalTime& t) { now_ = t; }
    LocalTime now_{2026, 12, 15, 10, 20, 30};
};

class FakeSound : public SoundPlayer {
public:
    void play(const std::string& path) override { played.push_back(path); }
    std::vector<std::string> played;
};

class FakeStacking : public WindowStacking {
public:
    void setTopmost(QWidget*) override { topmost = true; ++calls; }
    void clearTopmost(QWidget*) override { topmost = false; ++calls; }
    bool topmost = false;
    int calls = 0;
};

class FakeFiles : public FileAttributes {
public:
    void setHiddenOnly(const std::string& path) override { hidden.push_back(path); }
    std::vector<std::string> hidden;
};

// Answers questions from a script (Ok when the script runs out) and records them.
class FakeMessages : public MessageBoxes {
public:
    struct Asked {
        QString text;
        Buttons buttons;
        Icon icon;
        QString title;
    };
    Answer ask(QWidget*, const QString& text, Buttons buttons, Icon icon,
               const QString& title) override {
        asked.push_back({text, buttons, icon, title});
        if (answers.empty()) return Answer::Ok;
        const Answer a = answers.front();
        answers.pop_front();
        return a;
    }
    std::deque<Answer> answers;
    std::vector<Asked> asked;
};

struct FakePlatform {
    FakeTime time;
    FakeSound sound;
    FakeStacking stacking;
    FakeFiles files;
    FakeMessages messages;
    Platform platform() { return {&time, &sound, &stacking, &files, &messages}; }
};

}  // namespace zarv
