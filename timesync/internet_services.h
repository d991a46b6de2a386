// What the system time window does on the internet: AutoSet (read the time from a time
// source, set the computer's clock, show the newsflash), the update retrieval (the DST
// file and the newsletter) and the "FETCH" program file download. Each is a short
// sequence of transfers; each step runs when the transfer before it has ended, so the
// window stays live meanwhile. The window shows `view()` and forwards its events.
// AutoSet's run is in autoset_run.cpp, what it does with a reading in time_path.h; the
// retrieval and the downloads in update_retrieval.cpp; the transfers and the newsflash in
// internet_services.cpp.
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
#include "core/translatable.h"
#include "ports/clock_health.h"
#include "ports/internet_transfer.h"
#include "ports/ntp_exchange.h"
#include "ports/signature_crypto.h"
#include "timesync/auto_panel_view.h"
#include "timesync/autoset_rules.h"
#include "timesync/servers.h"
#include "timesync/time_path.h"
#include "timesync/time_reading.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"

namespace zarv {

// 43 dashes between single blanks: as long as the design text, so the next AutoSet run
// in the window fetches the newsflash again.
inline constexpr const char* kNewsflashDashes =
    "- - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - - -";
inline constexpr const char* kFetchCaption = ZARV_TRANSLATE_NOOP("zarv", "FETCH");
inline constexpr const char* kUpdatesCaption = ZARV_TRANSLATE_NOOP("zarv", "ZARV Updates");

inline constexpr const char* kConnectionAdvice = ZARV_TRANSLATE_NOOP(
    "zarv",
    "If you are consistently unable to connect with the current setting, you may need to "
    "alter the 'Internet Connection' settings in 'ZARV Preferences'.");
inline constexpr const char* kProxyAdvice = ZARV_TRANSLATE_NOOP(
    "zarv",
    "You are attempting to connect via a proxy server but you have not configured the "
    "server path correctly. Alter the 'Internet Connection' settings in 'ZARV Preferences'.");
// The file is named as it is on disk.
inline constexpr const char* kNewExeArrived =
    ZARV_TRANSLATE_NOOP("zarv", "Your new file 'new.exe' has arrived.");
inline constexpr const char* kNewExeInstall = ZARV_TRANSLATE_NOOP(
    "zarv",
    "To install the downloaded file run the program ' new.exe ' which is in your ZARV "
    "folder. You may wish to delete new.exe after using it.");

// The folder under an update server's base that holds the program's files.
inline constexpr const char* kUpdateFolder = "x__c51/";

// A daylight-saving answer of this many characters or fewer is an error page: kept out.
constexpr std::size_t kShortestDstText = 500;

// What the update retrieval found for the newsletter window.
struct Newsletter {
    std::string heading;
    std::string body;
    std::string picturePath;  // "ct.pic" in the program folder
    bool downloadOffered = false;
};

struct InternetHooks {
    std::function<LocalTime()> now;
    RandomInt random;
    std::function<void(const std::string& fileName)> playSound;  // "b.wav"
    // The clocks a reading is taken with: the wall clock (ns since 1970-01-01 UTC), a
    // monotonic clock for the time between (ns), and the computer's local time at a UTC
    // instant, for the status only.
    std::function<std::int64_t()> utcNowNs;
    std::function<std::int64_t()> monotonicNs;
    std::function<LocalTime(std::int64_t utcNs)> localAt;
    // Steps the clock by the offset (ns, positive forwards) from where it stands.
    std::function<ClockAnswer(std::int64_t offsetNs)> stepClock;
    std::function<void()> showPreferences;
    // The system time window (and the preferences, when open) no longer on top.
    std::function<void()> clearTopmost;
    std::function<void(const std::string& text)> message;  // OK button; may run events
    // A sentence the logic composed, in the user's language, before it is cut into status
    // lines; unset: as composed.
    std::function<std::string(const std::string& english)> usersWords;
    std::function<void()> refreshDatePanel;  // DoCalDate of the clock window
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

// How long a time server (ntp source) is waited for, milliseconds.
constexpr int kNtpTimeoutMs = 5000;
// Questions asked of a time server in one run; the answer with the least delay is kept.
constexpr int kNtpQueries = 4;

// The host of a time source address, for the status ("ntp.example.org").
std::string sourceHost(const SourceAddress& source);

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
    // How long each question to a time server waits for its answer, milliseconds.
    int ntpTimeoutMs = kNtpTimeoutMs;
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
    void timeSourceAnswered(const TransferResult& result, int slot, bool dateHeader,
                            std::int64_t sentMonotonicNs);
    void askNtp(int slot);
    void ntpAnswered(const NtpExchangeResult& result, int slot, std::uint64_t cookie);
    void ntpDone(int slot);
    // Moves on to the next time server of the source after `why` failed it; false when
    // there is none.
    bool nextNtpHost(const std::string& why);
    // servers.txt's problems, in the status: after every failure, else once a window.
    void showServersProblems(bool failed);
    void unableToAscertain(int slot, const std::string& why);
    // A reading taken: the clock is measured, and set where it may be.
    void readingTaken(const TimeReading& reading, int slot);
    std::int64_t monotonicNow() const;
    std::int64_t utcAtMonotonic(std::int64_t monotonic) const;
    void afterClockRead();
    void newsflashAnswered(const TransferResult& result);
    void offerFetch();
    void finishRun();
    // `why` (the host and the reason) leads the status lines; `refusal` when the system
    // would not set the clock.
    void runFailed(const std::string& why = {}, const ClockAnswer& refusal = {});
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
                     InternetTransfer::Done then);
    // The notice that update files cannot be verified, once per window, where no key is set.
    void tellUnverified();
    // Why a failed https:// transfer's server was not trusted, where that was the failure.
    void tellCertificate(const TransferResult& result);
    void fetch(const std::string& address, BodyKind kind, InternetTransfer::Done then,
               TransferRequest::Method method = TransferRequest::Method::Get);
    void add(const std::string& line) { view_.stat.push_back(line); }
    // `sentence` in the user's language, cut into status lines.
    std::vector<std::string> statusLinesOf(const std::string& sentence) const {
        return statusLines(hooks_.usersWords ? hooks_.usersWords(sentence) : sentence);
    }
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
    ClockAnchor anchor_;   // the run's wall clock against the monotonic clock
    // The ntp source's questions in this run: the believed readings, questions asked.
    std::vector<TimeReading> ntpReadings_;
    int ntpQueries_ = 0;
    std::string ntpRefusal_;             // why the last answer was not believed
    std::vector<std::string> failures_;  // hosts that failed in this run, and why
    bool problemsShown_ = false;
    std::function<void()> finished_;
    Newsletter found_;
    std::string signatureRefusal_;  // of the last update file fetched; empty: usable
    bool unverifiedTold_ = false;
    // False once this object is gone: checked after anything that may run events.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace zarv
