#include "forms/window_rules.h"

#include <QApplication>

namespace zarv::forms {

void playSound(const AppContext& context, const Platform& platform, const std::string& file) {
    if (platform.sound && !file.empty())
        platform.sound->play(context.soundPath(file));
}

bool reminderVisible(const AppContext& context) {
    return context.alarmMessageVisible && context.alarmMessageVisible();
}

void keepOnTop(QWidget* window, const AppContext& context, const Platform& platform) {
    if (platform.stacking && !reminderVisible(context))
        platform.stacking->setTopmost(window);
}

void applyLoadRules(QWidget* window, const AppContext& context, const Platform& platform,
                    const LoadRules& rules) {
    window->setWindowIcon(QApplication::windowIcon());
    playSound(context, platform, rules.sound);
    if (rules.onTop)
        keepOnTop(window, context, platform);
}

}  // namespace zarv::forms
