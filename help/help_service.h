// The help system as the rest of the program sees it: the help window, created on first
// use and kept until the program ends, and the help request every window makes.
#pragma once

#include <memory>
#include <string>

#include "core/app_context.h"
#include "help/cxhlp_frm.h"
#include "ports/platform.h"

namespace zarv {

class HelpService {
public:
    HelpService(AppContext& context, Platform& platform);
    ~HelpService();
    HelpService(const HelpService&) = delete;
    HelpService& operator=(const HelpService&) = delete;

    // The help window; loading it (sound, topmost, design place) the first time.
    CXHlpFrm& window();
    bool windowLoaded() const { return window_ != nullptr; }

    // The help request: LastTopic = ThisTopic, ShowTopic(key), show the help window.
    void request(const std::string& key);
    // The same without showing the window (the clock settings window prepares its topic).
    void prepare(const std::string& key);
    // The topic list ("Get Help", the digital times of the clock window), beside `owner`
    // (the asking window's frame, screen pixels).
    void showTopicList(const QRect& owner = QRect());
    // The first start of the program: the getting-started topic at the top of the screen,
    // clear of `keepClear` (the clock window's frame, screen pixels).
    void openGettingStarted(const QRect& keepClear = QRect());

    // Points the context's showHelp at request().
    void bind();

private:
    AppContext& context_;
    Platform& platform_;
    std::unique_ptr<CXHlpFrm> window_;
};

}  // namespace zarv
