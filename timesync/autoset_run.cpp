// AutoSet's run: which time source is asked and how, what its answer reads as, and what
// the status says when it fails. The reading then goes through the time path
// (time_path.h); the newsflash at its end is in internet_services.cpp, the downloads in
// update_retrieval.cpp.
#include <algorithm>

#include "timesync/internet_services.h"
#include "timesync/sntp.h"
#include "timesync/status_texts.h"

namespace zarv {
namespace {

constexpr int kAutoSetTimeout = 30;  // seconds
constexpr int kStopTimeout = 1;

// 16-bit counters wrap as the stored values do.
std::int16_t plusOne(std::int16_t v) {
    return static_cast<std::int16_t>(v + 1);
}

// A fetched availability code without the line end a text file has.
std::string withoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// What the status list adds when the system said no.
std::vector<std::string> refusalLines(const ClockAnswer& answer) {
    switch (answer.refusal) {
        case ClockAnswer::Refusal::None:
            return {};
        case ClockAnswer::Refusal::NotPermitted:
            return {ZARV_TRANSLATE_NOOP("zarv", "Not set: check that you have"),
                    ZARV_TRANSLATE_NOOP("zarv", "permission to set the time.")};
        case ClockAnswer::Refusal::NetworkTimeOn:
            return {ZARV_TRANSLATE_NOOP("zarv", "Not set: network time keeps"),
                    ZARV_TRANSLATE_NOOP("zarv", "the clock; turn it off to set it.")};
        case ClockAnswer::Refusal::Failed:
            return {ZARV_TRANSLATE_NOOP("zarv", "Not set: the system refused"),
                    answer.detail.empty() ? ZARV_TRANSLATE_NOOP("zarv", "to set the time.")
                                          : answer.detail};
    }
    return {};
}

// What the status list adds when the source asked was a built-in placeholder.
const std::vector<std::string> kNameASource = {
    ZARV_TRANSLATE_NOOP("zarv", "No time source is named:"),
    ZARV_TRANSLATE_NOOP("zarv", "name one in servers.txt"),
    ZARV_TRANSLATE_NOOP("zarv", "(help: Internet Connection).")};
// The same when servers.txt had lines that could not be used.
const std::vector<std::string> kNoUsableSource = {
    ZARV_TRANSLATE_NOOP("zarv", "No usable time source:"),
    ZARV_TRANSLATE_NOOP("zarv", "mend servers.txt as above.")};

// The first status line of a failure: who failed, and why.
std::string failureLine(const std::string& host, const std::string& reason) {
    if (host.empty())
        return ZARV_TRANSLATE_NOOP("zarv", "No time source to ask");
    return fillIn(kWhereWhy, {host, reason});
}

}  // namespace

std::string sourceHost(const SourceAddress& source) {
    if (source.ntp) {
        const std::optional<NtpAddress> a = readNtpAddress(source.address);
        return a ? a->host : source.address;
    }
    std::string host = source.address;
    const std::size_t scheme = host.find("://");
    if (scheme != std::string::npos)
        host = host.substr(scheme + 3);
    const std::size_t end = host.find_first_of("/:?#");
    return end == std::string::npos ? host : host.substr(0, end);
}

std::int64_t InternetServices::monotonicNow() const {
    return hooks_.monotonicNs ? hooks_.monotonicNs() : 0;
}

std::int64_t InternetServices::utcAtMonotonic(std::int64_t monotonic) const {
    return anchor_.utcAt(monotonic);
}

void InternetServices::runAutoSet(std::function<void()> finished) {
    if (busy_) {
        // Two runs would share one transfer: the second is refused.
        add(ZARV_TRANSLATE_NOOP("zarv", "BUSY - PLEASE WAIT."));
        notify();
        if (finished)
            finished();
        return;
    }
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    busy_ = true;
    retrievalToRetry_ = false;
    finished_ = std::move(finished);
    asked_ = {};
    ntpReadings_.clear();
    ntpQueries_ = 0;
    ntpRefusal_.clear();
    failures_.clear();
    run.autoSetCheckedOnly = false;
    run.autoSetOffset.clear();
    run.autoSetRefusal.clear();
    // Every reading of the run is placed on the wall clock through this one pair, so a
    // step of the clock meanwhile (by anyone) does not enter the measurement.
    anchor_ = {hooks_.utcNowNs ? hooks_.utcNowNs() : 0, monotonicNow()};

    view_.autoPanelVisible = true;
    autoSetTries = plusOne(autoSetTries);
    setMserver();
    transfer_.setRequestTimeout(kAutoSetTimeout);
    view_.framesVisible = false;

    run.timeSourceIndex = static_cast<std::int16_t>(
        startingSlot(autoSetTries, s.lastTimeSource, run.timeSourceIndex, hooks_.random));

    if (hooks_.playSound)
        hooks_.playSound("b.wav");
    view_.stat.clear();
    notify();

    if (autoSetTries > 7 && run.autoSetStatus == 5) {
        const auto alive = alive_;
        hooks_.showPreferences();
        hooks_.clearTopmost();
        hooks_.message(kConnectionAdvice);
        if (!*alive)
            return;
        autoSetTries = 0;
        endRun();
        return;
    }
    if (transfer_.accessType() == 2 &&
        (s.proxyServer == kProxyPlaceholder || characterCount(s.proxyServer) < 3)) {
        const auto alive = alive_;
        hooks_.showPreferences();
        hooks_.message(kProxyAdvice);
        if (!*alive)
            return;
        endRun();
        return;
    }

    const std::string remembered = s.timeServerList;
    if (hooks_.random(1, 6) == 3) {
        view_.animating = true;
        notify();
        fetch(
            run.updateServerBase + kUpdateFolder + "TSvrs.txt", BodyKind::Text,
            [this, remembered](const TransferResult& r) { afterAvailabilityFetch(r, remembered); });
        return;
    }
    askTimeSource(remembered);
}

void InternetServices::afterAvailabilityFetch(const TransferResult& result,
                                              const std::string& remembered) {
    // A failed fetch is no worse than an invalid code: the previous code stays and the
    // time is asked all the same.
    if (result.ok) {
        context_.settings->timeServerList = withoutLineEnd(bodyText(result.body));
        add(ZARV_TRANSLATE_NOOP("zarv", "Checking time sources"));
        transfer_.cancel();
    }
    askTimeSource(remembered);
}

void InternetServices::askTimeSource(const std::string& remembered) {
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    s.timeServerList = acceptAvailabilityCode(s.timeServerList, remembered);

    // The availability code speaks of the maker's sources only: where the user or this
    // computer names the sources, it switches none of them off.
    const bool ownSources = servers_.sourcesNamed || servers_.systemSources;
    const SourceChoice choice =
        chooseSource(run.timeSourceIndex, ownSources ? std::string() : s.timeServerList);
    run.timeSourceIndex = static_cast<std::int16_t>(choice.slot);
    const int slot = choice.slot;

    add(ZARV_TRANSLATE_NOOP("zarv", "Seeking connection..."));
    add(fillIn(kTimeSourceLine, {std::to_string(slot)}));
    view_.animating = true;
    notify();

    // No source: the request goes to an empty address and fails. Where any slot holds a
    // named source, a slot holding a placeholder gives way to the next that holds one.
    const int asked = choice.hasSource ? servers_.namedSlotFrom(slot) : slot;
    const SourceAddress source = choice.hasSource ? servers_.source(asked) : SourceAddress{};
    asked_ = source;
    if (source.ntp) {
        askNtp(slot);
        return;
    }
    const std::int64_t sent = monotonicNow();
    fetch(
        source.address, BodyKind::Text,
        [this, slot, dateHeader = source.dateHeader, sent](const TransferResult& r) {
            timeSourceAnswered(r, slot, dateHeader, sent);
        },
        source.dateHeader ? TransferRequest::Method::DateHeader : TransferRequest::Method::Get);
}

void InternetServices::askNtp(int slot) {
    const std::optional<NtpAddress> server = readNtpAddress(asked_.address);
    if (!ntp_ || !server) {
        runFailed(failureLine(sourceHost(asked_), "not a time server address"));
        return;
    }
    // A random cookie in place of the send time: the answer must carry it back.
    std::uint64_t cookie = 0;
    for (int i = 0; i < 4; ++i)
        cookie = (cookie << 16) | static_cast<std::uint64_t>(hooks_.random(0, 0xFFFF));
    if (cookie == 0)
        cookie = 1;  // a zero origin is what a server that ignores the request sends
    ++ntpQueries_;
    std::weak_ptr<bool> alive = alive_;
    ntp_->ask(server->host, server->port, sntpRequest(cookie), ntpTimeoutMs,
              [this, alive, slot, cookie](const NtpExchangeResult& r) {
                  const auto token = alive.lock();
                  if (token && *token)
                      ntpAnswered(r, slot, cookie);
              });
}

void InternetServices::ntpAnswered(const NtpExchangeResult& result, int slot,
                                   std::uint64_t cookie) {
    const std::string host = sourceHost(asked_);
    if (!result.ok) {
        // A later question that went unanswered leaves the earlier answers standing.
        if (!ntpReadings_.empty()) {
            ntpDone(slot);
            return;
        }
        if (nextNtpHost(failureLine(host, result.error))) {
            askNtp(slot);
            return;
        }
        runFailed(failureLine(host, result.error));
        return;
    }
    const SntpReading reading =
        readSntpReply(result.reply, cookie, result.sentUnixNs, result.receivedUnixNs);
    if (!reading.ok()) {
        ntpRefusal_ = sntpFailureText(reading);
        // A server that says go away is not asked again in this run.
        if (reading.failure == SntpReading::Failure::KissOfDeath || ntpQueries_ >= kNtpQueries) {
            ntpDone(slot);
            return;
        }
        askNtp(slot);
        return;
    }
    ntpReadings_.push_back(readingFromSntp(reading, result.receivedUnixNs, host));
    if (ntpQueries_ >= kNtpQueries) {
        ntpDone(slot);
        return;
    }
    askNtp(slot);
}

void InternetServices::ntpDone(int slot) {
    context_.run->autoSetStatus = 4;
    autoSetTries = 0;
    context_.settings->lastTimeSource = static_cast<std::int16_t>(slot);
    if (ntpReadings_.empty()) {
        // Answers, but none to believe.
        const std::string why = failureLine(sourceHost(asked_), ntpRefusal_);
        if (nextNtpHost(why)) {
            askNtp(slot);
            return;
        }
        unableToAscertain(slot, why);
        return;
    }
    // The answer that spent least time on the way is the least uncertain.
    const auto best = std::min_element(
        ntpReadings_.begin(), ntpReadings_.end(),
        [](const TimeReading& a, const TimeReading& b) { return a.delayNs < b.delayNs; });
    view_.stat.clear();
    readingTaken(*best, slot);
}

bool InternetServices::nextNtpHost(const std::string& why) {
    if (asked_.alternates.empty())
        return false;
    // That host is not asked again in this run; the next one is.
    failures_.push_back(why);
    asked_.address = asked_.alternates.front();
    asked_.alternates.erase(asked_.alternates.begin());
    ntpReadings_.clear();
    ntpQueries_ = 0;
    ntpRefusal_.clear();
    return true;
}

void InternetServices::unableToAscertain(int slot, const std::string& why) {
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    for (const std::string& line : failures_)
        add(line);
    add(ZARV_TRANSLATE_NOOP("zarv", "Unable to ascertain time"));
    if (!why.empty())
        add(why);
    closingMessage_ = fillIn(kTimeSourceFailed, {std::to_string(slot)});
    run.autoSetRefusal = why.empty() ? "the time source's answer was not a time" : why;
    s.lastTimeSource = plusOne(s.lastTimeSource);
    run.autoSetStatus = 5;
    finishRun();
}

void InternetServices::timeSourceAnswered(const TransferResult& result, int slot, bool dateHeader,
                                          std::int64_t sentMonotonicNs) {
    const std::int64_t received = monotonicNow();
    const std::string host = sourceHost(asked_);
    if (!result.ok) {
        runFailed(failureLine(host, result.error));
        return;
    }
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;

    std::string reply = bodyText(result.body);
    if (dateHeader) {
        if (const auto line = replyFromDateHeader(reply))
            reply = *line;
    }
    transfer_.cancel();
    run.autoSetStatus = 4;
    autoSetTries = 0;
    s.lastTimeSource = static_cast<std::int16_t>(slot);
    closingMessage_ = ZARV_TRANSLATE_NOOP("zarv", "TIME SET COMPLETE.");
    if (!looksLikeDateReply(reply)) {
        unableToAscertain(slot, {});
        return;
    }
    view_.stat.clear();
    const std::optional<TimeReading> reading =
        readingFromDateLine(reply, utcAtMonotonic(sentMonotonicNs), utcAtMonotonic(received), host);
    if (!reading) {
        closingMessage_ = ZARV_TRANSLATE_NOOP("zarv", "Bad time data.");
        run.autoSetRefusal = host + ": bad time data";
        run.autoSetStatus = 5;
        finishRun();
        return;
    }
    readingTaken(*reading, slot);
}

void InternetServices::readingTaken(const TimeReading& reading, int /*slot*/) {
    RunState& run = *context_.run;
    TimePathHooks path;
    path.utcNowNs = hooks_.utcNowNs;
    path.localAt = hooks_.localAt;
    path.stepClock = hooks_.stepClock;
    path.clockHealth = hooks_.clockHealth;
    const TimePathResult result = applyReading(reading, path);
    for (const std::string& line : result.lines)
        add(line);
    view_.offsetLine = result.offsetLine;
    run.autoSetOffset = result.amount;
    run.autoSetCheckedOnly = result.outcome == TimePathResult::Outcome::Measured;
    run.autoSetRefusal.clear();
    if (result.outcome == TimePathResult::Outcome::Refused) {
        runFailed({}, result.answer);
        return;
    }
    closingMessage_ = result.closing;
    notify();
    if (result.outcome == TimePathResult::Outcome::Set && hooks_.refreshDatePanel)
        hooks_.refreshDatePanel();
    afterClockRead();
}

void InternetServices::runFailed(const std::string& why, const ClockAnswer& refusal) {
    AppSettings& s = *context_.settings;
    transfer_.setRequestTimeout(kStopTimeout);
    transfer_.cancel();
    if (refusal.ok())
        view_.stat.clear();  // a refused set keeps the lines that led to it
    for (const std::string& line : failures_)
        add(line);
    if (!why.empty())
        add(why);
    for (const std::string& line : refusalLines(refusal))
        add(line);
    showServersProblems(true);
    if (asked_.placeholder && refusal.ok())
        for (const std::string& line : servers_.problems.empty() ? kNameASource : kNoUsableSource)
            add(line);
    add(ZARV_TRANSLATE_NOOP("zarv", "Wait 10 seconds before"));
    add(ZARV_TRANSLATE_NOOP("zarv", "clicking Retry button."));
    // The note has room for what the system said.
    context_.run->autoSetRefusal =
        !refusal.ok() ? "not set: " + refusalReason(refusal) +
                            (refusal.detail.empty() ? "" : " (" + refusal.detail + ")")
        : why.empty() ? "no time source answered"
                      : why;
    view_.animating = false;
    s.lastTimeSource = plusOne(s.lastTimeSource);
    context_.run->autoSetStatus = 5;
    if (!hooks_.windowVisible || hooks_.windowVisible())
        view_.indicatorCell = kSadCell;
    s.updateServerChoice = s.updateServerChoice == 1 ? 2 : 1;
    endRun();
}

void InternetServices::showServersProblems(bool failed) {
    if (problemsShown_ && !failed)
        return;
    // "where: why" as two lines, each short enough for the list.
    for (const std::string& problem : servers_.problems) {
        const std::size_t colon = problem.find(": ");
        if (colon == std::string::npos) {
            add(problem);
            continue;
        }
        add(problem.substr(0, colon + 1));
        add(problem.substr(colon + 2));
    }
    problemsShown_ = true;
}

void InternetServices::retryClicked() {
    if (view_.retryCaption == kFetchCaption)
        fetchProgramFile();
    else if (retrievalToRetry_)
        retrieve(Variant::User);
    else
        runAutoSet();
}

void InternetServices::retryRightPressed() {
    context_.run->timeSourceIndex = static_cast<std::int16_t>(hooks_.random(1, 45));
    runAutoSet();
}

}  // namespace zarv
