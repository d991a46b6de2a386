#include "timesync/newsletter.h"

#include "ports/own_files.h"
#include "timesync/autoset_rules.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"

namespace zarv {
namespace {

// No value of its own is given for this download; the user's retrieval's is used.
constexpr int kDownloadTimeout = 55;  // seconds

}  // namespace

bool offersDownload(const std::string& body) {
    return likeMatch(body, "*free*space*") || likeMatch(body, "*ZARV 5*saved*folder");
}

NewsletterRules::NewsletterRules(AppContext& context, InternetTransfer& transfer,
                                 NewsletterHooks hooks)
    : context_(context), transfer_(transfer), hooks_(std::move(hooks)) {
    const AppSettings& s = *context_.settings;
    transfer_.setAccess(s.connectionType, s.connectionType == 2 ? s.proxyServer : std::string());
}

NewsletterRules::~NewsletterRules() {
    *alive_ = false;
}

void NewsletterRules::notify() {
    if (hooks_.changed)
        hooks_.changed();
}

void NewsletterRules::downloadClicked() {
    if (transfer_.busy())
        return;
    downloadShown = false;
    waitShown = true;
    notify();
    if (hooks_.alarmPending && hooks_.alarmPending()) {
        const auto alive = alive_;
        const bool proceed = hooks_.askYesNo(kAlarmWillBeCancelled);
        if (!*alive || !proceed)
            return;  // the button stays hidden and the wait label up
        hooks_.cancelAlarm();
    }
    downloadCaption = "WAIT";
    notify();
    transfer_.cancel();
    transfer_.setRequestTimeout(kDownloadTimeout);
    TransferRequest request;
    request.address = context_.run->updateServerBase + "x__c51/self.ex";
    request.kind = BodyKind::ProgramFile;
    std::weak_ptr<bool> alive = alive_;
    transfer_.open(request, [this, alive, request](TransferResult r) {
        const auto token = alive.lock();
        if (!token || !*token)
            return;
        if (!r.ok || hooks_.updateKey.empty()) {
            arrived(r, {});
            return;
        }
        // Its signature beside it, checked before anything is kept; the file is moved
        // along, so that it is held once while the signature comes.
        TransferRequest signature;
        signature.address = request.address + kSignatureSuffix;
        signature.kind = BodyKind::Text;
        transfer_.open(signature, [this, alive, r = std::move(r)](const TransferResult& s) {
            const auto stillHere = alive.lock();
            if (stillHere && *stillHere)
                arrived(r, signatureVerdict(hooks_.updateKey, hooks_.crypto,
                                            UpdateFile::ProgramFile, r.body, s));
        });
    });
}

void NewsletterRules::arrived(const TransferResult& result, const std::string& signatureRefusal) {
    // Written only whole, and never made executable: the user installs it.
    ContentVerdict verdict =
        checkUpdateContent(UpdateFile::ProgramFile, result.body, result.contentType);
    if (verdict.accepted && !signatureRefusal.empty())
        verdict = {false, signatureRefusal};
    const bool written = result.ok && plausibleProgramFile(result.body) && verdict.accepted &&
                         replaceFile(context_.run->appFolder + "inst.exe", result.body,
                                     FileMode::NotExecutable) == ReplaceResult::Replaced;
    transfer_.setRequestTimeout(1);
    transfer_.cancel();
    waitShown = false;
    const auto alive = alive_;
    if (!written) {
        // The wait label would promise a file that is not coming: the button offers it again.
        downloadShown = true;
        downloadCaption = kDownloadCaption;
        notify();
        // What came instead, where something came.
        hooks_.message(result.ok && !verdict.accepted
                           ? fillIn(kDownloadFailedBecause, {verdict.refusal})
                           : std::string(kDownloadFailed));
        return;
    }
    notify();
    std::string arrivedText = kInstExeArrived;
    // Where no maker's key is set, the kept file was not checked: said once per window,
    // as the system time window says it.
    if (hooks_.updateKey.empty() && !unverifiedTold_) {
        unverifiedTold_ = true;
        arrivedText += std::string("\n\n") + kUnverifiedNotice;
    }
    hooks_.message(arrivedText);
    if (!*alive)
        return;
    hooks_.message(kInstExeInstall);
}

}  // namespace zarv
