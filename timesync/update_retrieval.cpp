// The update retrieval (newsletter, DST file, heading) a double-click on the logo or the
// scheduler starts, and the FETCH button's download of a new program file. Both store
// only what their checks accept (update_contents.h, update_signature.h).
#include "ports/own_files.h"
#include "timesync/internet_services.h"
#include "timesync/newsletter.h"
#include "timesync/status_texts.h"
#include "timesync/update_contents.h"
#include "timesync/update_signature.h"
#include "zones/dst_info.h"

namespace zarv {
namespace {

constexpr int kUserRetrievalTimeout = 55;
constexpr int kSchedulerRetrievalTimeout = 35;
// Put in force just before a transfer is cancelled for good; retrieve sets the longer timeout
// again at its next start.
constexpr int kStopTimeout = 1;

}  // namespace

void InternetServices::logoDoubleClicked() {
    retrieve(Variant::User);
}

void InternetServices::ZARVLBL_DblClick(int /*index*/) {
    retrieve(Variant::Scheduler);
}

// Only remembered here: retrieve reads it when a user's run really starts, so the box can be
// ticked between the first and the second double-click.
void InternetServices::dstCheckChanged(bool checked) {
    view_.dstChecked = checked;
}

// Works in two steps: the first call only arms the retrieval and says so, a later one starts it.
// The run then goes from callback to callback: dst.txt if wanted, the heading, the newsletter
// text, the picture. The caption and panel are set before the early returns below, because those
// speak through the status list too.
void InternetServices::retrieve(Variant variant) {
    const bool user = variant == Variant::User;
    view_.caption = kUpdatesCaption;
    // The status list is where the retrieval speaks, however the window was opened.
    view_.autoPanelVisible = true;
    view_.framesVisible = false;
    setMserver();
    transfer_.setRequestTimeout(user ? kUserRetrievalTimeout : kSchedulerRetrievalTimeout);

    // One transfer object serves all requests, so a second run must not start while busy_ is set.
    // This test comes before the arming, so a double-click during a run does not arm anything.
    if (busy_) {
        view_.stat = {ZARV_TRANSLATE_NOOP("zarv", "BUSY - PLEASE WAIT.")};
        notify();
        return;
    }
    if (!updatesArmed) {
        // The user's variant replaces the status list and shows the DST box; the scheduler's adds
        // to the lines already there and leaves the box alone.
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

    // From here on each way out of the run has to clear busy_: the last callback does it on
    // success, retrievalFailed on failure.
    busy_ = true;
    retrievalToRetry_ = false;
    // Emptied so that parts of an earlier newsletter cannot mix with those of this run.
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

    // The user decides by the box. The scheduler draws a number and fetches on 1 or 3, so a draw
    // of 2 goes straight to the heading.
    const bool fetchDst = user ? view_.dstChecked : [this] {
        const int r = hooks_.random(1, 3);
        return r == 1 || r == 3;
    }();
    if (fetchDst) {
        fetchSigned(context_.run->updateServerBase + kUpdateFolder + "dst.txt", BodyKind::DstText,
                    UpdateFile::DstText,
                    [this, variant](const TransferResult& r) { dstAnswered(r, variant); });
        return;
    }
    fetchHeading(variant);
}

// A refused text does not end the run: the old file stays and the heading is fetched all the same.
// A failed transfer, a text too long for the record or a failed write does end it, and the
// newsletter is then not asked for.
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
    ContentVerdict verdict =
        checkUpdateContent(UpdateFile::DstText, result.body, result.contentType, kShortestDstText);
    // The signature counts only once the content has passed, so a login page is reported as a web
    // page and not as a signature problem.
    if (verdict.accepted && !signatureRefusal_.empty())
        verdict = {false, signatureRefusal_};
    // The user hears of each refusal; the scheduler's run speaks only when the body does not look
    // like plain text.
    if (!verdict.accepted &&
        (user || bodyLooks(result.body, result.contentType) != BodyLooks::Text)) {
        for (const std::string& line : statusLinesOf(verdict.refusal))
            add(line);
        add(ZARV_TRANSLATE_NOOP("zarv", "dst.txt is kept as it was."));
    }
    if (verdict.accepted) {
        const std::string path = file("dst.txt");
        // The limit is compared with UTF-16 units, not characters: a character outside the basic
        // plane counts as two.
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
            // Unticked after a successful write, so the next retrieval does not fetch the file
            // again unless the user asks for it.
            view_.dstChecked = false;
        }
    }
    fetchHeading(variant);
}

// Fetches heading, text and picture one after another, each request being made in the callback of
// the one before. The callbacks copy variant and base because they may run after this function has
// returned. Text parts gather in found_, and the newsletter is shown only when all three have been
// accepted.
void InternetServices::fetchHeading(Variant variant) {
    const bool user = variant == Variant::User;
    if (!user)
        add(ZARV_TRANSLATE_NOOP("zarv", "PLEASE WAIT"));
    transfer_.cancel();
    notify();
    const std::string base = context_.run->updateServerBase + kUpdateFolder;

    fetchSigned(
        base + "head2.txt", BodyKind::Text, UpdateFile::Heading,
        [this, variant, user, base](const TransferResult& heading) {
            // The transfer's own failure is tested before the content, so a broken connection gets
            // the connection advice and not a remark about an empty reply.
            if (!heading.ok) {
                retrievalFailed(variant);
                return;
            }
            // contentRefused has already reported the refusal and ended the run, so the callback
            // only has to return.
            if (contentRefused(UpdateFile::Heading, heading, variant))
                return;
            found_.heading = bodyText(heading.body);
            if (user)
                add(ZARV_TRANSLATE_NOOP("zarv", "PLEASE WAIT"));
            transfer_.cancel();
            notify();

            fetchSigned(
                base + "news2.txt", BodyKind::Text, UpdateFile::NewsBody,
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
                            // The picture is stored before the length of the newsletter is looked
                            // at, so ct.pic is replaced even when there is no newsletter to show.
                            if (replaceFile(path, picture.body) != ReplaceResult::Replaced) {
                                diskFailed("ct.pic", variant);
                                return;
                            }
                            if (!user)
                                hooks_.markHidden(path);

                            // An empty news2.txt passes the content check and is caught here: five
                            // characters count as no newsletter, six are shown.
                            if (characterCount(found_.body) < 6) {
                                add(user ? ZARV_TRANSLATE_NOOP("zarv", "No ZARV TIMES today.")
                                         : ZARV_TRANSLATE_NOOP("zarv", "ZARV TIMES unavailable."));
                            } else {
                                // The path and the download offer must be in found_ before it is
                                // handed to showNewsletter. The offer is read from the newsletter
                                // text itself.
                                found_.picturePath = path;
                                found_.downloadOffered = offersDownload(found_.body);
                                hooks_.showNewsletter(found_);
                                hooks_.closeWindow();
                            }
                            transfer_.cancel();
                            add(ZARV_TRANSLATE_NOOP("zarv", "RETRIEVAL COMPLETE"));
                            view_.animating = false;
                            // The status doubles as the indicator's cell, but only from 1 to 5;
                            // with another value the indicator keeps its cell. retrieve set it to
                            // 4 at the start.
                            const std::int16_t status = context_.run->autoSetStatus;
                            if (status >= 1 && status <= 5)
                                view_.indicatorCell = status;
                            busy_ = false;
                            notify();
                        });
                });
        });
}

// Returns true when the content was refused, and has then ended the run as well; the caller must
// not report a failure again. The tests go from the look of the bytes to the picture's decoding to
// the signature, and the first that fails gives the reason shown.
bool InternetServices::contentRefused(UpdateFile kind, const TransferResult& result,
                                      Variant variant) {
    ContentVerdict verdict = checkUpdateContent(kind, result.body, result.contentType);
    // The decoding hook may be empty; the picture is then judged by its look and its signature
    // alone.
    if (verdict.accepted && kind == UpdateFile::Picture && hooks_.pictureDecodes &&
        !hooks_.pictureDecodes(result.body)) {
        verdict.accepted = false;
        // The look is taken afresh because checkUpdateContent treats a picture as mere bytes. A
        // plain "hello" passes there, fails to decode, and is told here as a text that is not the
        // newsletter picture.
        verdict.refusal = refusalSentence(kind, bodyLooks(result.body, result.contentType));
    }
    if (verdict.accepted && !signatureRefusal_.empty())
        verdict = {false, signatureRefusal_};
    if (verdict.accepted)
        return false;
    for (const std::string& line : statusLinesOf(verdict.refusal))
        add(line);
    // The link worked, so no connection advice is given and Retry is not set up to repeat the
    // retrieval.
    retrievalFailed(variant, false);
    return true;
}

void InternetServices::diskFailed(const char* name, Variant variant) {
    add(fillIn(kDiskError, {name}));
    retrievalFailed(variant, false);
}

// The common end of a failed run. linkFailed tells a connection failure, which gets advice here,
// from a refusal or disk error whose reason the caller has already added.
void InternetServices::retrievalFailed(Variant variant, bool linkFailed) {
    // Without the hook the window counts as visible. When it is hidden, the transfer and the
    // animation stop, but no lines are added and the status and indicator stay as they were.
    if (!hooks_.windowVisible || hooks_.windowVisible()) {
        transfer_.setRequestTimeout(kStopTimeout);
        transfer_.cancel();
        // An unusable servers.txt may be why: its update servers were not asked.
        if (linkFailed)
            showServersProblems(true);
        if (linkFailed && variant == Variant::User) {
            add(ZARV_TRANSLATE_NOOP("zarv", "bad link"));
            // What the user can do about it.
            add(ZARV_TRANSLATE_NOOP("zarv", "Check the connection to"));
            add(ZARV_TRANSLATE_NOOP("zarv", "the internet (Preferences),"));
            add(ZARV_TRANSLATE_NOOP("zarv", "then click Retry."));
            // Set only for a user's run that failed on the link; retrieve clears it when a new run
            // starts.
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
    // Done for a hidden window too, or each later retrieval would be answered with BUSY.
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
    // Stays set through the download and both messages at the end, so no retrieval can start on
    // the same transfer meanwhile.
    busy_ = true;
    view_.stat.clear();
    view_.waitShown = true;
    view_.animating = true;
    add(ZARV_TRANSLATE_NOOP("zarv", "Downloading PLEASE WAIT"));
    view_.newsflash = kNewsflashDashes;
    // A placeholder while the download runs; a failure puts the FETCH caption back so the file can
    // be asked for again.
    view_.retryCaption = "====";
    transfer_.cancel();
    notify();

    // The request timeout is still the AutoSet run's that offered the file.
    fetchSigned(context_.run->updateServerBase + kUpdateFolder + "new.ex", BodyKind::ProgramFile,
                UpdateFile::ProgramFile, [this](const TransferResult& r) {
                    // Written only whole, and never made executable: the user installs it.
                    ContentVerdict verdict =
                        checkUpdateContent(UpdateFile::ProgramFile, r.body, r.contentType);
                    if (verdict.accepted && !signatureRefusal_.empty())
                        verdict = {false, signatureRefusal_};
                    const bool arrived = r.ok && plausibleProgramFile(r.body) && verdict.accepted;
                    // replaceFile is reached only when arrived is true, so a failed or refused
                    // download leaves an earlier new.exe untouched.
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
                        view_.stat = {
                            arrived ? ZARV_TRANSLATE_NOOP("zarv", "Disk error: new.exe not saved.")
                                    : ZARV_TRANSLATE_NOOP("zarv", "bad link")};
                        // A refusal's own sentence replaces "bad link" only if the transfer
                        // succeeded. A file that passes the content check but is not plausible
                        // still reads "bad link".
                        if (r.ok && !verdict.accepted)
                            view_.stat = statusLinesOf(verdict.refusal);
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
                    // The object may be destroyed while a message is open. The local copy of the
                    // pointer can still be read then, whereas a member could not, so the flag is
                    // tested after each message before anything else is touched.
                    const auto alive = alive_;
                    hooks_.message(kNewExeArrived);
                    if (!*alive)
                        return;
                    hooks_.message(kNewExeInstall);
                    if (!*alive)
                        return;
                    busy_ = false;
                    // Comes last, so no member is used after the window has been told to close.
                    hooks_.closeWindow();
                });
}

}  // namespace zarv
