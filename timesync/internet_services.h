// What the system time window does on the internet: AutoSet (read the time from a time
// source, set the computer's clock, show the newsflash), the update retrieval (the DST
// file and the newsletter) and the "FETCH" program file download. Each is a short
// sequence of transfers; each step runs when the transfer before it has ended, so the
// window stays live meanwhile. The window shows `view()` and forwards its events.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/app_context.h"
#include "core/maker.h"
#include "core/tick.h"
#include "ports/clock_health.h"
#include "ports/internet_transfer.h"
#include "ports/ntp_exchange.h"
#include "ports/signature_crypto.h"
#include "timesync/autoset_rules.h"
#include "timesync/servers.h"
#include "core/translatable.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"

namespace zarv {

inline constexpr const char* kNewsflashDesignText =
    "Newsflashes, when available, appear here  when using Auto-Set to set the system time.";
// 43 dashes between single blanks: as long as the design text, so the next AutoSet run
// in the window fetches the newsflash again.
inline constexpr const char* kNewsflashDashes =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
inline constexpr const char* kRetryCaption = "&Retry";
inline constexpr const char* kRetryTooltip = "click here to try again if necessary.";
inline constexpr const char* kFetchCaption = "FETCH";
inline constexpr const char* kUpdatesCaption = ZARV_TRANSLATE_NOOP("zarv", "ZARV Updates");

inline constexpr const char* kConnectionAdvice =
    "If you are consistently unable to connect with the current setting, you may need to "
    "alter the 'Internet Connection' settings in 'ZARV Preferences'.";
inline constexpr const char* kProxyAdvice =
    "You are attempting to connect via a proxy server but you have not configured the "
    "server path correctly. Alter the 'Internet Connection' settings in 'ZARV Preferences'.";
// The file is named as it is on disk.
inline constexpr const char* kNewExeArrived = "Your new file 'new.exe' has arrived.";
inline constexpr const char* kNewExeInstall =
    "To install the downloaded file run the program ' new.exe ' which is in your ZARV "
    "folder. You may wish to delete new.exe after using it.";

// A daylight-saving answer of this many characters or fewer is an error page: kept out.
constexpr std::size_t kShortestDstText = 500;

// Cells of the transfer indicator strip: 0..3 the turning arrow, then the two faces.
constexpr int kSmileCell = 4;
constexpr int kSadCell = 5;

// What the operating system said to a setting of its clock.
struct ClockAnswer {
    enum class Refusal {
        None,
        NotPermitted,   // the user lacks the right
        NetworkTimeOn,  // the system keeps its clock by network time
        Failed,         // anything else
    };
    Refusal refusal = Refusal::None;
    bool ok() const { return refusal == Refusal::None; }
};

// What the update retrieval found for the newsletter window.
struct Newsletter {
    std::string heading;
    std::string body;
    std::string picturePath;  // "ct.pic" in the program folder
    bool downloadOffered = false;
};

// The controls the internet functions change, as the window shows them.
struct AutoPanelView {
    bool autoPanelVisible = false;
    bool framesVisible = true;  // Frame1 and Frame2, the manual controls
    std::vector<std::string> stat;
    int indicatorCell = -1;                        // LinkAniImg; -1 its design picture
    bool animating = false;                        // LinkAniTimer enabled
    std::string newsflash = kNewsflashDesignText;  // Label2
    bool newsflashRed = false;
    std::string retryCaption = kRetryCaption;  // Command2
    std::string retryTooltip = kRetryTooltip;
    bool waitShown = false;      // WaitLbl
    std::string caption;         // the window's caption; empty: as designed
    bool dstCheckShown = false;  // UptdDSTchk
    bool dstChecked = false;
    // After a run that read a time: how far the clock was from the source, in words
    // ("Your clock is 0.042 s ahead of ntp.example.org"); empty before.
    std::string offsetLine;
};

struct InternetHooks {
    std::function<LocalTime()> now;
    RandomInt random;
    std::function<void(const std::string& fileName)> playSound;  // "b.wav"
    std::function<ClockAnswer(const WallTime&)> setTimeOfDay;    // the date stays
    std::function<ClockAnswer(const CivilDate&)> setDate;        // the time stays
    std::function<void()> showPreferences;
    // The system time window (and the preferences, when open) no longer on top.
    std::function<void()> clearTopmost;
    std::function<void(const std::string& text)> message;  // OK button; may run events
    std::function<void()> refreshDatePanel;                // DoCalDate of the clock window
    std::function<bool()> windowVisible;
    std::function<void()> closeWindow;  // after the current step
    std::function<void(const Newsletter&)> showNewsletter;
    std::function<void(const std::string& path)> markHidden;
    // The bytes are a picture the newsletter window can show; none: taken as one.
    std::function<bool(const std::string& bytes)> pictureDecodes;
    std::function<void()> changed;  // the view changed
    // How the clock is kept; where network time keeps it, AutoSet only measures.
    std::function<ClockHealth()> clockHealth;
    // Checks the update files' signatures; without it a signed file cannot be checked
    // and is refused where a maker's key is set.
    const SignatureCrypto* crypto = nullptr;
};

// Said once per window where no maker's key is set.
inline constexpr const char* kUnverifiedNotice =
    "Update files cannot be verified: no maker's key is set.";


// How long a time server (ntp source) is waited for, milliseconds.
constexpr int kNtpTimeoutMs = 5000;

// The host of a time source address, for the status ("ntp.example.org").
std::string sourceHost(const SourceAddress& source);
// How far this clock is from the source `host`, in two parts for two status lines:
// "Your clock is 0.042 s ahead" and "of ntp.example.org" (to the millisecond), or "Your
// clock is about 3 s behind" and "time.example.org" (whole seconds); `offsetNs` is the
// source minus this clock; "was" after the clock was set.
struct OffsetWords {
    std::string first;
    std::string second;
    std::string amount;  // "0.042 s ahead", "about 3 s behind", "right to the ms"
    std::string line() const { return first + " " + second; }
};
OffsetWords offsetWords(std::int64_t offsetNs, bool toTheMillisecond, bool wasSet,
                        const std::string& host);

class InternetServices {
public:
    // `ntp` asks the time servers of ntp sources; without one they fail.
    InternetServices(AppContext& context, InternetTransfer& transfer, InternetHooks hooks,
                     ServerAddresses servers, NtpExchange* ntp = nullptr);
    ~InternetServices();
    InternetServices(const InternetServices&) = delete;
    InternetServices& operator=(const InternetServices&) = delete;

    const AutoPanelView& view() const { return view_; }
    // A transfer sequence is running; another start is refused.
    bool busy() const { return busy_; }

    // Kept while the window is loaded.
    std::int16_t autoSetTries = 0;
    bool updatesArmed = false;

    // Loading the window: the access route from the settings, the time source back to 0.
    void load();

    // AutoSet. `finished` (optional) runs once when the run has ended, whatever its
    // outcome, also when it was refused because another one was running.
    void runAutoSet(std::function<void()> finished = {});
    void autoSetClicked() { runAutoSet(); }
    // Command2: the "FETCH" download while it says so, the update retrieval again after
    // it failed, else a new run.
    void retryClicked();
    // The right button pressed on Command2: a run from a random slot.
    void retryRightPressed();

    // The update retrieval: Image1's double-click (the user's) and ZARVLBL_DblClick (the
    // scheduler's; `index` is ignored).
    void logoDoubleClicked();
    void ZARVLBL_DblClick(int index);
    void dstCheckChanged(bool checked);

    // LinkAniImg double-clicked: stop the transfer.
    void indicatorDoubleClicked();
    // LinkAniTimer, every 40 ms.
    void animationTick();
    // The window closes, for any reason: the transfer in progress is stopped.
    void closing();

private:
    enum class Variant { User, Scheduler };

    // AutoSet, step by step.
    void afterAvailabilityFetch(const TransferResult& result, const std::string& remembered);
    void askTimeSource(const std::string& remembered);
    void timeSourceAnswered(const TransferResult& result, int slot, bool dateHeader);
    void askNtp(const std::string& address, int slot);
    void ntpAnswered(const NtpExchangeResult& result, int slot, std::uint64_t cookie);
    void unableToAscertain(int slot, const std::string& why);
    // A reply line read; `offsetNs` when the source measured it to the millisecond.
    void replyRead(const std::string& reply, int slot, std::optional<std::int64_t> offsetNs);
    void afterClockRead();
    void newsflashAnswered(const TransferResult& result);
    void offerFetch();
    void finishRun();
    void runFailed(ClockAnswer::Refusal refusal = ClockAnswer::Refusal::None);
    void endRun();

    // The update retrieval.
    void retrieve(Variant variant);
    void dstAnswered(const TransferResult& result, Variant variant);
    void fetchHeading(Variant variant);
    // `linkFailed`: the transfer failed, not the disk.
    void retrievalFailed(Variant variant, bool linkFailed = true);
    void diskFailed(const char* name, Variant variant);
    // `result` is not what `kind` must be: the status says what came instead, and the
    // retrieval ends as failed with nothing stored. False when it is.
    bool contentRefused(UpdateFile kind, const TransferResult& result, Variant variant);

    // The "FETCH" download.
    void fetchProgramFile();

    void setMserver();
    // `fetch` for an update file: where a maker's key is set, its signature beside it is
    // fetched too, and `signatureRefusal_` says whether the file may be used.
    void fetchSigned(const std::string& address, BodyKind kind, UpdateFile file,
                     std::function<void(const TransferResult&)> then);
    // The notice that update files cannot be verified, once per window, where no key is set.
    void tellUnverified();
    // Why a failed https:// transfer's server was not trusted, where that was the failure.
    void tellCertificate(const TransferResult& result);
    void fetch(const std::string& address, BodyKind kind,
               std::function<void(const TransferResult&)> then,
               TransferRequest::Method method = TransferRequest::Method::Get);
    void add(const std::string& line) { view_.stat.push_back(line); }
    void notify();
    std::string file(const char* name) const { return context_.run->appFolder + name; }

    AppContext& context_;
    InternetTransfer& transfer_;
    NtpExchange* ntp_;
    InternetHooks hooks_;
    ServerAddresses servers_;
    AutoPanelView view_;
    bool busy_ = false;
    // The last thing the window tried was the update retrieval, and it failed: Retry
    // tries it again rather than setting the clock.
    bool retrievalToRetry_ = false;
    std::string closingMessage_;
    SourceAddress asked_;  // the time source of the run in progress
    std::function<void()> finished_;
    Newsletter found_;
    std::string signatureRefusal_;  // of the last update file fetched; empty: usable
    bool unverifiedTold_ = false;
    // False once this object is gone: checked after anything that may run events.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zarv
