#include "timesync/internet_services.h"

#include <cstdio>

#include "ports/own_files.h"
#include "timesync/newsletter.h"
#include "timesync/sntp.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"
#include "zones/dst_info.h"

namespace zarv {
namespace {

constexpr int kAutoSetTimeout = 30;  // seconds
constexpr int kUserRetrievalTimeout = 55;
constexpr int kSchedulerRetrievalTimeout = 35;
constexpr int kStopTimeout = 1;

constexpr const char* kUpdateFolder = "x__c51/";

// 16-bit counters wrap as the stored values do.
std::int16_t plusOne(std::int16_t v) {
    return static_cast<std::int16_t>(v + 1);
}

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

// A fetched availability code without the line end a text file has.
std::string withoutLineEnd(std::string text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    return text;
}

// What the status list adds to the three retry lines when the system said no.
std::vector<std::string> refusalLines(ClockAnswer::Refusal refusal) {
    switch (refusal) {
        case ClockAnswer::Refusal::None:
            return {};
        case ClockAnswer::Refusal::NotPermitted:
            return {"Check that you have permission", "to set your system time."};
        case ClockAnswer::Refusal::NetworkTimeOn:
            return {"Network time keeps the clock:", "turn it off to set it here."};
        case ClockAnswer::Refusal::Failed:
            return {"The system time could not", "be set."};
    }
    return {};
}

// What the status list adds when the source asked was a built-in placeholder.
const std::vector<std::string> kNameASource = {
    "No time source is named:", "name one in servers.txt", "(help: Internet Connection)."};

constexpr std::int64_t kNanos = 1000000000;
constexpr std::int64_t kSecondsPerDay = 24 * 3600;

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

OffsetWords offsetWords(std::int64_t offsetNs, bool toTheMillisecond, bool wasSet,
                        const std::string& host) {
    OffsetWords w;
    const std::int64_t magnitude = offsetNs < 0 ? -offsetNs : offsetNs;
    // Positive: the source is ahead, so this clock is behind it.
    const bool ahead = offsetNs < 0;
    std::int64_t shown = 0;
    if (toTheMillisecond) {
        shown = (magnitude + 500000) / 1000000;  // ms
        char text[32];
        std::snprintf(text, sizeof text, "%lld.%03lld s", static_cast<long long>(shown / 1000),
                      static_cast<long long>(shown % 1000));
        w.amount = text;
    } else {
        shown = (magnitude + kNanos / 2) / kNanos;  // s
        w.amount = "about " + std::to_string(shown) + " s";
    }
    if (shown == 0) {
        w.amount = toTheMillisecond ? "right to the ms" : "right to the second";
        w.second = "by " + host;
    } else {
        w.amount += ahead ? " ahead" : " behind";
        w.second = ahead ? "of " + host : host;
    }
    w.first = (wasSet ? "Your clock was " : "Your clock is ") + w.amount;
    return w;
}

InternetServices::InternetServices(AppContext& context, InternetTransfer& transfer,
                                   InternetHooks hooks, ServerAddresses servers, NtpExchange* ntp)
    : context_(context),
      transfer_(transfer),
      ntp_(ntp),
      hooks_(std::move(hooks)),
      servers_(std::move(servers)) {}

InternetServices::~InternetServices() {
    *alive_ = false;
    // A caller waiting for the end of a run hears of it even when the window went first.
    if (finished_)
        finished_();
}

void InternetServices::notify() {
    if (hooks_.changed)
        hooks_.changed();
}

void InternetServices::load() {
    const AppSettings& s = *context_.settings;
    transfer_.setAccess(s.connectionType, s.connectionType == 2 ? s.proxyServer : std::string());
    context_.run->timeSourceIndex = 0;
    autoSetTries = 0;
    updatesArmed = false;
}

void InternetServices::setMserver() {
    context_.run->updateServerBase = chooseUpdateServer(
        context_.settings->updateServerChoice, autoSetTries, servers_.update1, servers_.update2);
}

void InternetServices::fetch(const std::string& address, BodyKind kind,
                             std::function<void(const TransferResult&)> then,
                             TransferRequest::Method method) {
    TransferRequest request;
    request.address = address;
    request.kind = kind;
    request.method = method;
    std::weak_ptr<bool> alive = alive_;
    transfer_.open(request, [alive, then = std::move(then)](const TransferResult& result) {
        const auto token = alive.lock();
        if (token && *token)
            then(result);
    });
}

void InternetServices::fetchSigned(const std::string& address, BodyKind kind, UpdateFile file,
                                   std::function<void(const TransferResult&)> then) {
    signatureRefusal_.clear();
    if (servers_.updateKey.empty()) {
        fetch(address, kind, [this, then](const TransferResult& result) {
            tellCertificate(result);
            then(result);
        });
        return;
    }
    fetch(address, kind, [this, address, file, then](const TransferResult& result) {
        if (!result.ok) {
            tellCertificate(result);
            then(result);
            return;
        }
        transfer_.cancel();
        fetch(address + kSignatureSuffix, BodyKind::Text,
              [this, result, file, then](const TransferResult& signature) {
                  signatureRefusal_ = signatureVerdict(servers_.updateKey, hooks_.crypto, file,
                                                       result.body, signature);
                  then(result);
              });
    });
}

void InternetServices::tellCertificate(const TransferResult& result) {
    if (result.certificateProblem.empty())
        return;
    for (const std::string& line : statusLines("The update server's certificate was refused: " +
                                               result.certificateProblem))
        add(line);
}

void InternetServices::tellUnverified() {
    if (!servers_.updateKey.empty() || unverifiedTold_)
        return;
    unverifiedTold_ = true;
    for (const std::string& line : statusLines(kUnverifiedNotice))
        add(line);
}

// ---------------------------------------------------------------- AutoSet

void InternetServices::runAutoSet(std::function<void()> finished) {
    if (busy_) {
        // Two runs would share one transfer: the second is refused.
        add("BUSY - PLEASE WAIT.");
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
    run.autoSetCheckedOnly = false;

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
        add("Checking time sources");
        transfer_.cancel();
    }
    askTimeSource(remembered);
}

void InternetServices::askTimeSource(const std::string& remembered) {
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    s.timeServerList = acceptAvailabilityCode(s.timeServerList, remembered);

    const SourceChoice choice = chooseSource(run.timeSourceIndex, s.timeServerList);
    run.timeSourceIndex = static_cast<std::int16_t>(choice.slot);
    const int slot = choice.slot;

    add("Seeking connection...");
    add("Time source ATS7" + std::to_string(slot));
    view_.animating = true;
    notify();

    // No source: the request goes to an empty address and fails.
    const SourceAddress source = choice.hasSource ? servers_.source(slot) : SourceAddress{};
    asked_ = source;
    if (source.ntp) {
        askNtp(source.address, slot);
        return;
    }
    fetch(
        source.address, BodyKind::Text,
        [this, slot, dateHeader = source.dateHeader](const TransferResult& r) {
            timeSourceAnswered(r, slot, dateHeader);
        },
        source.dateHeader ? TransferRequest::Method::DateHeader : TransferRequest::Method::Get);
}

void InternetServices::askNtp(const std::string& address, int slot) {
    const std::optional<NtpAddress> server = readNtpAddress(address);
    if (!ntp_ || !server) {
        runFailed();
        return;
    }
    // A random cookie in place of the send time: the answer must carry it back.
    std::uint64_t cookie = 0;
    for (int i = 0; i < 4; ++i)
        cookie = (cookie << 16) | static_cast<std::uint64_t>(hooks_.random(0, 0xFFFF));
    if (cookie == 0)
        cookie = 1;  // a zero origin is what a server that ignores the request sends
    std::weak_ptr<bool> alive = alive_;
    ntp_->ask(server->host, server->port, sntpRequest(cookie), kNtpTimeoutMs,
              [this, alive, slot, cookie](const NtpExchangeResult& r) {
                  const auto token = alive.lock();
                  if (token && *token)
                      ntpAnswered(r, slot, cookie);
              });
}

void InternetServices::ntpAnswered(const NtpExchangeResult& result, int slot,
                                   std::uint64_t cookie) {
    if (!result.ok) {
        runFailed();
        return;
    }
    const SntpReading reading =
        readSntpReply(result.reply, cookie, result.sentUnixNs, result.receivedUnixNs);
    context_.run->autoSetStatus = 4;
    autoSetTries = 0;
    context_.settings->lastTimeSource = static_cast<std::int16_t>(slot);
    if (!reading.ok()) {
        // An answer, but no time to believe: as a reply without the date pattern.
        unableToAscertain(slot, sntpFailureText(reading));
        return;
    }
    // The line of the date command, for the rules that follow the reading. They add one
    // second for the time a reply is under way; an SNTP reading has that taken out
    // already, so the line holds the second before the nearest one.
    const std::int64_t nearest = (reading.serverUnixNs + kNanos / 2) / kNanos;
    replyRead(utcDateLine(nearest - 1), slot, reading.offsetNs);
}

void InternetServices::unableToAscertain(int slot, const std::string& why) {
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    add("Unable to ascertain time");
    if (!why.empty())
        add(why);
    closingMessage_ = "TS7" + std::to_string(slot) + " time source failed.";
    s.lastTimeSource = plusOne(s.lastTimeSource);
    run.autoSetStatus = 5;
    finishRun();
}

void InternetServices::timeSourceAnswered(const TransferResult& result, int slot, bool dateHeader) {
    if (!result.ok) {
        runFailed();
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
    replyRead(reply, slot, std::nullopt);
}

void InternetServices::replyRead(const std::string& reply, int slot,
                                 std::optional<std::int64_t> offsetNs) {
    AppSettings& s = *context_.settings;
    RunState& run = *context_.run;
    closingMessage_ = "TIME SET COMPLETE.";

    if (!looksLikeDateReply(reply)) {
        unableToAscertain(slot, {});
        return;
    }

    const ReplyFields fields = readReplyFields(reply, slot);
    view_.stat.clear();
    const std::optional<WallTime> time = readReplyTime(fields.timeText);
    if (!time) {
        closingMessage_ = "Bad time data.";
        run.autoSetStatus = 5;
        finishRun();
        return;
    }
    add("Current time found.");

    const ClockSlot& local = s.clocks[kClockB];
    const double correction =
        static_cast<double>(local.dstHours) + static_cast<double>(local.gmtOffsetHours);
    const LocalSetting setting = localTimeFromReply(*time, fields.zone, correction);
    const LocalTime now = hooks_.now();

    // How far this clock is from the source: measured by an SNTP source, else the
    // reply's second (without the one added for the way) against the clock's.
    const bool toTheMillisecond = offsetNs.has_value();
    if (!offsetNs) {
        const std::int64_t reading =
            setting.local.hour * 3600 + setting.local.minute * 60 + setting.local.second - 1;
        std::int64_t seconds = reading - (now.hour * 3600 + now.minute * 60 + now.second);
        seconds =
            ((seconds % kSecondsPerDay) + kSecondsPerDay + kSecondsPerDay / 2) % kSecondsPerDay -
            kSecondsPerDay / 2;  // -12 h .. +12 h
        offsetNs = seconds * kNanos;
    }
    const std::string host = sourceHost(asked_);
    const ClockHealth health = hooks_.clockHealth ? hooks_.clockHealth() : ClockHealth{};

    if (health.keptByNetworkTime()) {
        // Network time keeps the clock: measured and told, never set from here.
        const OffsetWords words = offsetWords(*offsetNs, toTheMillisecond, false, host);
        view_.offsetLine = words.line();
        run.autoSetCheckedOnly = true;
        run.autoSetOffset = words.amount;
        add(words.first);
        add(words.second + ".");
        const std::int64_t magnitude = *offsetNs < 0 ? -*offsetNs : *offsetNs;
        if (magnitude > kNanos) {
            add("More than a second out:");
            add("turn network time off, then");
            add("click Retry to set it here.");
        } else {
            add("Network time keeps it right,");
            add("so it was not set.");
        }
        closingMessage_ = "TIME CHECKED.";
        notify();
        afterClockRead();
        return;
    }
    run.autoSetCheckedOnly = false;
    const OffsetWords words = offsetWords(*offsetNs, toTheMillisecond, true, host);
    run.autoSetOffset = words.amount;
    view_.offsetLine = words.line();

    add("Your system time was " + hhmmss(now.hour, now.minute, now.second) + " (local)");
    notify();

    const ClockAnswer timeSet = hooks_.setTimeOfDay(setting.local);
    if (!timeSet.ok()) {
        runFailed(timeSet.refusal);
        return;
    }
    add("System time now set at " + hhmmss(setting.local) + " (local)");

    if (dateMaySet(fields, setting.local.hour, correction)) {
        const ClockAnswer dateSet = hooks_.setDate(*readDateText(fields.dateText));
        if (!dateSet.ok()) {
            runFailed(dateSet.refusal);
            return;
        }
        add("Date confirmed");
    }

    if (hooks_.refreshDatePanel)
        hooks_.refreshDatePanel();
    afterClockRead();
}

void InternetServices::afterClockRead() {
    RunState& run = *context_.run;
    transfer_.cancel();
    notify();

    // The newsflash, once per window: only the design text (or the dashes) is 85 long.
    if (characterCount(view_.newsflash) == 85) {
        fetchSigned(run.updateServerBase + kUpdateFolder + "flash2.txt", BodyKind::Text,
                    UpdateFile::Newsflash, [this](const TransferResult& r) { newsflashAnswered(r); });
        return;
    }
    offerFetch();
}

void InternetServices::newsflashAnswered(const TransferResult& result) {
    // The clock is set by now: a newsflash that does not come is only missing.
    std::string text = result.ok ? bodyText(result.body) : std::string();
    // A login page or other stray bytes are not shown as news: what came is said instead.
    const ContentVerdict verdict =
        result.ok ? checkUpdateContent(UpdateFile::Newsflash, result.body, result.contentType)
                  : ContentVerdict{true, {}};
    if (text.empty() || contains(text, "404"))
        text = "No newsflash available right now.";
    else if (!verdict.accepted)
        text = verdict.refusal;
    else if (!signatureRefusal_.empty())
        text = signatureRefusal_;
    view_.newsflash = text;
    view_.newsflashRed = true;
    transfer_.cancel();
    offerFetch();
}

void InternetServices::offerFetch() {
    if (contains(view_.newsflash, "fetch button") || contains(view_.newsflash, "FETCH button")) {
        view_.retryCaption = kFetchCaption;
        view_.retryTooltip.clear();
    }
    finishRun();
}

void InternetServices::finishRun() {
    const std::int16_t status = context_.run->autoSetStatus;
    view_.animating = false;
    if (status >= 0 && status <= 5)
        view_.indicatorCell = status;
    add(closingMessage_);
    endRun();
}

void InternetServices::runFailed(ClockAnswer::Refusal refusal) {
    AppSettings& s = *context_.settings;
    transfer_.setRequestTimeout(kStopTimeout);
    transfer_.cancel();
    view_.stat = {"Trying again...", "Wait 10 seconds before", "clicking Retry button."};
    for (const std::string& line : refusalLines(refusal))
        add(line);
    if (asked_.placeholder && refusal == ClockAnswer::Refusal::None)
        for (const std::string& line : kNameASource)
            add(line);
    view_.animating = false;
    s.lastTimeSource = plusOne(s.lastTimeSource);
    context_.run->autoSetStatus = 5;
    if (!hooks_.windowVisible || hooks_.windowVisible())
        view_.indicatorCell = kSadCell;
    s.updateServerChoice = s.updateServerChoice == 1 ? 2 : 1;
    endRun();
}

void InternetServices::endRun() {
    busy_ = false;
    notify();
    std::function<void()> finished = std::move(finished_);
    finished_ = nullptr;
    if (finished)
        finished();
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

// ---------------------------------------------------------------- transfer control

void InternetServices::indicatorDoubleClicked() {
    transfer_.setRequestTimeout(kStopTimeout);
    transfer_.cancel();
    if (ntp_)
        ntp_->cancel();
    view_.animating = false;
    notify();
}

void InternetServices::animationTick() {
    RunState& run = *context_.run;
    run.linkAnimationFrame = nextIndicatorFrame(run.linkAnimationFrame);
    view_.indicatorCell = run.linkAnimationFrame;
    notify();
}

void InternetServices::closing() {
    transfer_.setRequestTimeout(kStopTimeout);
    view_.animating = false;
    transfer_.cancel();
    if (ntp_)
        ntp_->cancel();
}

// ---------------------------------------------------------------- update retrieval

void InternetServices::logoDoubleClicked() {
    retrieve(Variant::User);
}

void InternetServices::ZARVLBL_DblClick(int /*index*/) {
    retrieve(Variant::Scheduler);
}

void InternetServices::dstCheckChanged(bool checked) {
    view_.dstChecked = checked;
}

void InternetServices::retrieve(Variant variant) {
    const bool user = variant == Variant::User;
    view_.caption = kUpdatesCaption;
    // The status list is where the retrieval speaks, however the window was opened.
    view_.autoPanelVisible = true;
    view_.framesVisible = false;
    setMserver();
    transfer_.setRequestTimeout(user ? kUserRetrievalTimeout : kSchedulerRetrievalTimeout);

    if (busy_) {
        view_.stat = {"BUSY - PLEASE WAIT."};
        notify();
        return;
    }
    if (!updatesArmed) {
        if (user) {
            view_.stat = {"Ready to retrieve updates.", "Double-click again to proceed.",
                          "Check DST Update box if you", "require a DST file update."};
            view_.dstCheckShown = true;
        } else {
            add("Ready to retrieve updates");
            add("double-click again to proceed.");
        }
        updatesArmed = true;
        notify();
        return;
    }

    busy_ = true;
    retrievalToRetry_ = false;
    found_ = {};
    view_.stat = {"Establishing connection...",
                  "ZARV server " + std::to_string(context_.settings->updateServerChoice)};
    context_.run->autoSetStatus = 4;
    add(user ? "Retrieving Updates..." : "Retrieving updates now...");
    add("PLEASE WAIT");
    tellUnverified();
    view_.animating = true;
    notify();

    const bool fetchDst = user ? view_.dstChecked : [this] {
        const int r = hooks_.random(1, 3);
        return r == 1 || r == 3;
    }();
    if (fetchDst) {
        fetchSigned(context_.run->updateServerBase + kUpdateFolder + "dst.txt",
                    BodyKind::DstText, UpdateFile::DstText,
                    [this, variant](const TransferResult& r) { dstAnswered(r, variant); });
        return;
    }
    fetchHeading(variant);
}

void InternetServices::dstAnswered(const TransferResult& result, Variant variant) {
    if (!result.ok) {
        retrievalFailed(variant);
        return;
    }
    const bool user = variant == Variant::User;
    const std::string text = bodyText(result.body);
    // Only daylight-saving text replaces the file. An answer of 500 characters or fewer is
    // an error page: the old file stays, whichever retrieval asked; the scheduler's passes
    // over a short text without a word, as it always has.
    ContentVerdict verdict = checkUpdateContent(UpdateFile::DstText, result.body,
                                                result.contentType, kShortestDstText);
    if (verdict.accepted && !signatureRefusal_.empty())
        verdict = {false, signatureRefusal_};
    if (!verdict.accepted &&
        (user || bodyLooks(result.body, result.contentType) != BodyLooks::Text)) {
        for (const std::string& line : statusLines(verdict.refusal))
            add(line);
        add("dst.txt is kept as it was.");
    }
    if (verdict.accepted) {
        const std::string path = file("dst.txt");
        const std::u16string record = toUtf16(text);
        // Too long for the file's one record: the answer fails, as a cut one would.
        if (record.size() > kDstMaximumLength) {
            retrievalFailed(variant);
            return;
        }
        if (!writeDstText(path, record)) {
            diskFailed("dst.txt", variant);
            return;
        }
        const LocalTime now = hooks_.now();
        add(std::string(user ? "Retrieved DST info at " : "Retrieved DST file at ") +
            hhmmss(now.hour, now.minute, now.second) + " (local)");
        if (user) {
            hooks_.markHidden(path);
            view_.dstChecked = false;
        }
    }
    fetchHeading(variant);
}

void InternetServices::fetchHeading(Variant variant) {
    const bool user = variant == Variant::User;
    if (!user)
        add("PLEASE WAIT");
    transfer_.cancel();
    notify();
    const std::string base = context_.run->updateServerBase + kUpdateFolder;

    fetchSigned(base + "head2.txt", BodyKind::Text, UpdateFile::Heading,
          [this, variant, user, base](const TransferResult& heading) {
              if (!heading.ok) {
                  retrievalFailed(variant);
                  return;
              }
              if (contentRefused(UpdateFile::Heading, heading, variant))
                  return;
              found_.heading = bodyText(heading.body);
              if (user)
                  add("PLEASE WAIT");
              transfer_.cancel();
              notify();

              fetchSigned(base + "news2.txt", BodyKind::Text, UpdateFile::NewsBody,
                    [this, variant, user, base](const TransferResult& news) {
                        if (!news.ok) {
                            retrievalFailed(variant);
                            return;
                        }
                        if (contentRefused(UpdateFile::NewsBody, news, variant))
                            return;
                        found_.body = bodyText(news.body);
                        transfer_.cancel();

                        fetchSigned(
                            base + "picc2.gif", BodyKind::Picture, UpdateFile::Picture,
                            [this, variant, user](const TransferResult& picture) {
                                const std::string path = file("ct.pic");
                                // Only a picture that shows replaces the last one.
                                if (!picture.ok) {
                                    retrievalFailed(variant);
                                    return;
                                }
                                if (contentRefused(UpdateFile::Picture, picture, variant))
                                    return;
                                if (replaceFile(path, picture.body) != ReplaceResult::Replaced) {
                                    diskFailed("ct.pic", variant);
                                    return;
                                }
                                if (!user)
                                    hooks_.markHidden(path);

                                if (characterCount(found_.body) < 6) {
                                    add(user ? "No ZARV TIMES today." : "ZARV TIMES unavailable.");
                                } else {
                                    found_.picturePath = path;
                                    found_.downloadOffered = offersDownload(found_.body);
                                    hooks_.showNewsletter(found_);
                                    hooks_.closeWindow();
                                }
                                transfer_.cancel();
                                add("RETRIEVAL COMPLETE");
                                view_.animating = false;
                                const std::int16_t status = context_.run->autoSetStatus;
                                if (status >= 1 && status <= 5)
                                    view_.indicatorCell = status;
                                busy_ = false;
                                notify();
                            });
                    });
          });
}

bool InternetServices::contentRefused(UpdateFile kind, const TransferResult& result,
                                      Variant variant) {
    ContentVerdict verdict = checkUpdateContent(kind, result.body, result.contentType);
    if (verdict.accepted && kind == UpdateFile::Picture && hooks_.pictureDecodes &&
        !hooks_.pictureDecodes(result.body)) {
        verdict.accepted = false;
        verdict.refusal = refusalSentence(kind, bodyLooks(result.body, result.contentType));
    }
    if (verdict.accepted && !signatureRefusal_.empty())
        verdict = {false, signatureRefusal_};
    if (verdict.accepted)
        return false;
    for (const std::string& line : statusLines(verdict.refusal))
        add(line);
    retrievalFailed(variant, false);
    return true;
}

void InternetServices::diskFailed(const char* name, Variant variant) {
    add(std::string("Disk error: ") + name + " not saved.");
    retrievalFailed(variant, false);
}

void InternetServices::retrievalFailed(Variant variant, bool linkFailed) {
    if (!hooks_.windowVisible || hooks_.windowVisible()) {
        transfer_.setRequestTimeout(kStopTimeout);
        transfer_.cancel();
        if (linkFailed && variant == Variant::User) {
            add("bad link");
            // What the user can do about it.
            add("Check the connection to");
            add("the internet (Preferences),");
            add("then click Retry.");
            retrievalToRetry_ = true;
        } else if (linkFailed) {
            add("connection!");
        }
        view_.animating = false;
        context_.run->autoSetStatus = 5;
        view_.indicatorCell = kSadCell;
    } else {
        transfer_.cancel();
        view_.animating = false;
    }
    busy_ = false;
    notify();
}

// ---------------------------------------------------------------- the FETCH download

void InternetServices::fetchProgramFile() {
    if (busy_) {
        add("BUSY - PLEASE WAIT.");
        notify();
        return;
    }
    busy_ = true;
    view_.stat.clear();
    view_.waitShown = true;
    view_.animating = true;
    add("Downloading PLEASE WAIT");
    view_.newsflash = kNewsflashDashes;
    view_.retryCaption = "====";
    transfer_.cancel();
    notify();

    // The request timeout is still the AutoSet run's that offered the file.
    fetchSigned(
        context_.run->updateServerBase + kUpdateFolder + "new.ex", BodyKind::ProgramFile,
        UpdateFile::ProgramFile, [this](const TransferResult& r) {
            // Written only whole, and never made executable: the user installs it.
            ContentVerdict verdict =
                checkUpdateContent(UpdateFile::ProgramFile, r.body, r.contentType);
            if (verdict.accepted && !signatureRefusal_.empty())
                verdict = {false, signatureRefusal_};
            const bool arrived = r.ok && plausibleProgramFile(r.body) && verdict.accepted;
            const bool written =
                arrived && replaceFile(file("new.exe"), r.body, FileMode::NotExecutable) ==
                               ReplaceResult::Replaced;
            transfer_.setRequestTimeout(kStopTimeout);
            transfer_.cancel();
            view_.waitShown = false;
            view_.animating = false;
            if (!written) {
                // Told like a failed retrieval; the button offers the file again.
                context_.run->autoSetStatus = 5;
                view_.indicatorCell = kSadCell;
                view_.stat = {arrived ? "Disk error: new.exe not saved." : "bad link"};
                if (r.ok && !verdict.accepted)
                    view_.stat = statusLines(verdict.refusal);
                view_.retryCaption = kFetchCaption;
                busy_ = false;
                notify();
                return;
            }
            context_.run->autoSetStatus = 4;
            view_.indicatorCell = kSmileCell;
            view_.stat = {"DOWNLOAD COMPLETE"};
            tellUnverified();
            notify();
            hooks_.clearTopmost();
            const auto alive = alive_;
            hooks_.message(kNewExeArrived);
            if (!*alive)
                return;
            hooks_.message(kNewExeInstall);
            if (!*alive)
                return;
            busy_ = false;
            hooks_.closeWindow();
        });
}

}  // namespace zarv
