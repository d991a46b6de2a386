// The internet functions' common ground: the transfers, plain and signed, and what the
// status says of them; the indicator's control of a transfer; and the end of an AutoSet
// run with its newsflash. The run itself is in autoset_run.cpp, the update retrieval and
// the FETCH download in update_retrieval.cpp.
#include "timesync/internet_services.h"

#include "timesync/status_texts.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"

namespace zarv {
namespace {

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

void InternetServices::fetch(const std::string& address, BodyKind kind, InternetTransfer::Done then,
                             TransferRequest::Method method) {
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
                    [this, result = std::move(result), file,
                     then = std::move(then)](const TransferResult& signature) mutable {
                        signatureRefusal_ = signatureVerdict(servers_.updateKey, hooks_.crypto,
                                                             file, result.body, signature);
                        then(std::move(result));
                    });
          });
}

void InternetServices::tellCertificate(const TransferResult& result) {
    if (result.certificateProblem.empty())
        return;
    for (const std::string& line :
         statusLinesOf(fillIn(kCertificateRefused, {result.certificateProblem})))
        add(line);
}

void InternetServices::tellUnverified() {
    if (!servers_.updateKey.empty() || unverifiedTold_)
        return;
    unverifiedTold_ = true;
    for (const std::string& line : statusLinesOf(kUnverifiedNotice))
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
                    UpdateFile::Newsflash,
                    [this](const TransferResult& r) { newsflashAnswered(r); });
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

}  // namespace zarv
