// The newsletter window's rules: the Download button's file (inst.exe), the wait label
// while it comes, and printing only while no download runs.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/app_context.h"
#include "core/translatable.h"
#include "ports/internet_transfer.h"
#include "ports/signature_crypto.h"

namespace zarv {

inline constexpr const char* kNewsletterCaption =
    ZARV_TRANSLATE_NOOP("zarv", "ZARV TIMES Newsletter");
inline constexpr const char* kDownloadCaption = ZARV_TRANSLATE_NOOP("zarv", "&Download");
inline constexpr const char* kAlarmWillBeCancelled = ZARV_TRANSLATE_NOOP(
    "zarv",
    "A ZARV reminder alarm has been set. If you proceed the alarm will be cancelled, do you "
    "want to proceed?");
inline constexpr const char* kInstExeArrived =
    ZARV_TRANSLATE_NOOP("zarv", "Your new file 'inst.exe' has arrived.");
inline constexpr const char* kInstExeInstall = ZARV_TRANSLATE_NOOP(
    "zarv",
    "To install the downloaded file run the program ' inst.exe ' which is in your ZARV "
    "folder. You may wish to delete inst.exe after using it.");
inline constexpr const char* kDownloadFailed =
    ZARV_TRANSLATE_NOOP("zarv", "Sorry - the file could not be downloaded.");
// The same with what came instead (%1: a refusal of update_contents.h).
inline constexpr const char* kDownloadFailedBecause =
    ZARV_TRANSLATE_NOOP("zarv", "Sorry - the file could not be downloaded. %1");
inline constexpr const char* kPrintFailed = ZARV_TRANSLATE_NOOP("zarv", "Sorry - could not print");

// Whether a newsletter body offers its file.
bool offersDownload(const std::string& body);

struct NewsletterHooks {
    std::function<bool()> alarmPending;
    std::function<void()> cancelAlarm;
    // The stop-icon "Warning" question with Yes and No; true for Yes.
    std::function<bool(const std::string& text)> askYesNo;
    std::function<void(const std::string& text)> message;  // OK button
    std::function<void()> changed;
    // The maker's key (a minisign public key line; empty: none) and the check of the file's
    // signature against it.
    std::string updateKey;
    const SignatureCrypto* crypto = nullptr;
};

class NewsletterRules {
public:
    NewsletterRules(AppContext& context, InternetTransfer& transfer, NewsletterHooks hooks);
    ~NewsletterRules();
    NewsletterRules(const NewsletterRules&) = delete;
    NewsletterRules& operator=(const NewsletterRules&) = delete;

    bool downloadShown = false;  // DLDBtn
    std::string downloadCaption = kDownloadCaption;
    bool waitShown = false;  // WaitLbl

    // Printing is for the newsletter, not for the wait label.
    bool mayPrint() const { return !waitShown; }
    void downloadClicked();

private:
    void arrived(const TransferResult& result, const std::string& signatureRefusal);
    void notify();

    AppContext& context_;
    InternetTransfer& transfer_;
    NewsletterHooks hooks_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
    // The user has heard in this window that its files cannot be verified.
    bool unverifiedTold_ = false;
};

}  // namespace zarv
