#include "timesync/internet_services.h"

#include <cstdio>

#include "ports/own_files.h"
#include "timesync/newsletter.h"
#include "timesync/sntp.h"
#include "timesync/status_texts.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"
#include "zones/dst_info.h"

namespace zarv {
namespace {

constexpr int kUserRetrievalTimeout = 55;
constexpr int kSchedulerRetrievalTimeout = 35;
constexpr int kStopTimeout = 1;

bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

}  // namespace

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
                             InternetTransfer::Done then, TransferRequest::Method method) {
    TransferRequest request;
    request.address = address;
    request.kind = kind;
    request.method = method;
    std::weak_ptr<bool> alive = alive_;
    transfer_.open(request, [alive, then = std::move(then)](TransferResult result) {
        const auto token = alive.lock();
        if (token && *token)
            then(std::move(result));
    });
}

void InternetServices::fetchSigned(const std::string& address, BodyKind kind, UpdateFile file,
                                   InternetTransfer::Done then) {
    signatureRefusal_.clear();
    // The result is moved from step to step: a program file is held once, not again
    // while its signature comes.
    if (servers_.updateKey.empty()) {
        fetch(address, kind, [this, then = std::move(then)](TransferResult result) {
            tellCertificate(result);
            then(std::move(result));
        });
        return;
    }
    fetch(address, kind,
          [this, address, file, then = std::move(then)](TransferResult result) mutable {
              if (!result.ok) {
                  tellCertificate(result);
                  then(std::move(result));
                  return;
              }
              transfer_.cancel();
              fetch(address + kSignatureSuffix, BodyKind::Text,
                    [this, result = std::move(result), file, then = std::move(then)](
                        const TransferResult& signature) mutable {
                        signatureRefusal_ = signatureVerdict(
                            servers_.updateKey, hooks_.crypto, file, result.body, signature);
                        then(std::move(result));
                    });
          });
}

void InternetServices::tellCertificate(const TransferResult& result) {
    if (result.certificateProblem.empty())
        return;
    for (const std::string& line :
         statusLines(fillIn(kCertificateRefused, {result.certificateProblem})))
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
        text = ZARV_TRANSLATE_NOOP("zarv", "No newsflash available right now.");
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
    showServersProblems(status == 5);
    add(closingMessage_);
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
        view_.stat = {ZARV_TRANSLATE_NOOP("zarv", "BUSY - PLEASE WAIT.")};
        notify();
        return;
    }
    if (!updatesArmed) {
        if (user) {
            view_.stat = {ZARV_TRANSLATE_NOOP("zarv", "Ready to retrieve updates."),
                          ZARV_TRANSLATE_NOOP("zarv", "Double-click again to proceed."),
                          ZARV_TRANSLATE_NOOP("zarv", "Check DST Update box if you"),
                          ZARV_TRANSLATE_NOOP("zarv", "require a DST file update.")};
            view_.dstCheckShown = true;
        } else {
            add(ZARV_TRANSLATE_NOOP("zarv", "Ready to retrieve updates"));
            add(ZARV_TRANSLATE_NOOP("zarv", "double-click again to proceed."));
        }
        updatesArmed = true;
        notify();
        return;
    }

    busy_ = true;
    retrievalToRetry_ = false;
    found_ = {};
    view_.stat = {ZARV_TRANSLATE_NOOP("zarv", "Establishing connection..."),
                  fillIn(kServerLine, {std::to_string(context_.settings->updateServerChoice)})};
    context_.run->autoSetStatus = 4;
    add(user ? ZARV_TRANSLATE_NOOP("zarv", "Retrieving Updates...")
             : ZARV_TRANSLATE_NOOP("zarv", "Retrieving updates now..."));
    add(ZARV_TRANSLATE_NOOP("zarv", "PLEASE WAIT"));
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
        add(ZARV_TRANSLATE_NOOP("zarv", "dst.txt is kept as it was."));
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
        add(fillIn(user ? kRetrievedDstInfo : kRetrievedDstFile,
                   {hhmmss(now.hour, now.minute, now.second)}));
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
        add(ZARV_TRANSLATE_NOOP("zarv", "PLEASE WAIT"));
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
                  add(ZARV_TRANSLATE_NOOP("zarv", "PLEASE WAIT"));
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
                                    add(user ? ZARV_TRANSLATE_NOOP("zarv", "No ZARV TIMES today.")
                                             : ZARV_TRANSLATE_NOOP("zarv",
                                                                   "ZARV TIMES unavailable."));
                                } else {
                                    found_.picturePath = path;
                                    found_.downloadOffered = offersDownload(found_.body);
                                    hooks_.showNewsletter(found_);
                                    hooks_.closeWindow();
                                }
                                transfer_.cancel();
                                add(ZARV_TRANSLATE_NOOP("zarv", "RETRIEVAL COMPLETE"));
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
    add(fillIn(kDiskError, {name}));
    retrievalFailed(variant, false);
}

void InternetServices::retrievalFailed(Variant variant, bool linkFailed) {
    if (!hooks_.windowVisible || hooks_.windowVisible()) {
        transfer_.setRequestTimeout(kStopTimeout);
        transfer_.cancel();
        if (linkFailed && variant == Variant::User) {
            add(ZARV_TRANSLATE_NOOP("zarv", "bad link"));
            // What the user can do about it.
            add(ZARV_TRANSLATE_NOOP("zarv", "Check the connection to"));
            add(ZARV_TRANSLATE_NOOP("zarv", "the internet (Preferences),"));
            add(ZARV_TRANSLATE_NOOP("zarv", "then click Retry."));
            retrievalToRetry_ = true;
        } else if (linkFailed) {
            add(ZARV_TRANSLATE_NOOP("zarv", "connection!"));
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
        add(ZARV_TRANSLATE_NOOP("zarv", "BUSY - PLEASE WAIT."));
        notify();
        return;
    }
    busy_ = true;
    view_.stat.clear();
    view_.waitShown = true;
    view_.animating = true;
    add(ZARV_TRANSLATE_NOOP("zarv", "Downloading PLEASE WAIT"));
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
                view_.stat = {arrived
                                  ? ZARV_TRANSLATE_NOOP("zarv", "Disk error: new.exe not saved.")
                                  : ZARV_TRANSLATE_NOOP("zarv", "bad link")};
                if (r.ok && !verdict.accepted)
                    view_.stat = statusLines(verdict.refusal);
                view_.retryCaption = kFetchCaption;
                busy_ = false;
                notify();
                return;
            }
            context_.run->autoSetStatus = 4;
            view_.indicatorCell = kSmileCell;
            view_.stat = {ZARV_TRANSLATE_NOOP("zarv", "DOWNLOAD COMPLETE")};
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
