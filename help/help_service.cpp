/*
 * Owns the single help window and passes every help request on to it. Each entry point goes
 * through window(), which creates the window on the first call and returns the same one
 * afterwards. Once bind() has been called, code that holds only the application context can ask
 * for help by key through its showHelp function.
 */
#include "help/help_service.h"

namespace zarv {

// Only stores the references, so creating the service opens nothing. Both objects must outlive it,
// because the window is built from them later, at the first request.
HelpService::HelpService(AppContext& context, Platform& platform)
    : context_(context), platform_(platform) {}

// Destroying window_ here deletes the help window. It is created without a parent widget, so the
// unique_ptr is its only owner.
HelpService::~HelpService() = default;

// The returned reference stays good until the service is destroyed, as window_ is not reset or
// replaced once set. The test and the creation are not guarded by a lock, and a Qt widget must be
// created in the GUI thread, so call this from there.
CXHlpFrm& HelpService::window() {
    if (!window_)
        window_ = std::make_unique<CXHlpFrm>(context_, platform_);
    return *window_;
}

// Keys are taken as UTF-8 and must match a catalogue key exactly. An unknown key is not rejected
// here; the text built for it is the not-available message.
void HelpService::request(const std::string& key) {
    requestHelp(window(), QString::fromStdString(key));
}

// Although nothing is shown, this still creates the window if it is not there yet, with everything
// its loading brings. After it windowLoaded() returns true.
void HelpService::prepare(const std::string& key) {
    prepareHelp(window(), QString::fromStdString(key));
}

// The list is opened by the help window, so asking for the list alone also loads the help window
// first.
void HelpService::showTopicList(const QRect& owner) {
    window().showTopicList(owner);
}

// Passes the rectangle on unchanged. The default, an empty QRect, names no area to keep clear.
void HelpService::openGettingStarted(const QRect& keepClear) {
    window().openGettingStarted(keepClear);
}

// Must be called before help is asked for through the context; a later call replaces the function
// set before.
void HelpService::bind() {
    // The lambda holds a bare pointer to this service, so the service must still exist whenever
    // showHelp is called. Copying is deleted in the class, which keeps a copy from being mistaken
    // for the object that is bound.
    context_.showHelp = [this](const std::string& key) { request(key); };
}

}  // namespace zarv
