/*
 * Drives the newsletter window's download rules without a window or a network. A harness fills a
 * scratch folder and the connection settings, records through hooks what the rules ask and tell
 * the user, and hands them a scripted transfer. A test scripts the reply for the installer's
 * address, clicks Download, then checks the saved inst.exe, the window flags and the messages. A
 * reply is delivered during the click unless the transfer is on hold, when it waits for release().
 */
#include "timesync/newsletter.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "support/temp_folder.h"
#include "support/test_context.h"
#include "timesync/scripted_transfer.h"
#include "timesync/update_signature.h"

namespace zarv {
namespace {

struct NewsletterHarness : TestContext {
    TempFolder folder;
    ScriptedTransfer transfer;
    bool alarmPending = false;
    bool answerYes = true;
    int alarmsCancelled = 0;
    std::vector<std::string> questions, messages;
    // Declared last, so it is destroyed first, while the folder, the transfer and the lists its
    // hooks write to still exist.
    std::unique_ptr<NewsletterRules> rules;

    // The settings are filled before the rules are built, because the transfer must already have
    // its access type and proxy when the constructor returns. The hooks capture this, so a harness
    // must not be copied or moved.
    NewsletterHarness() {
        run.appFolder = folder.path() + "/";
        run.updateServerBase = "update.zarv.example/";
        settings.connectionType = 2;
        settings.proxyServer = "proxy.example.org:3128";
        NewsletterHooks h;
        h.alarmPending = [this] { return alarmPending; };
        h.cancelAlarm = [this] { ++alarmsCancelled; };
        h.askYesNo = [this](const std::string& q) {
            questions.push_back(q);
            return answerYes;
        };
        h.message = [this](const std::string& m) { messages.push_back(m); };
        rules = std::make_unique<NewsletterRules>(context, transfer, h);
        rules->downloadShown = true;
    }
    std::string read(const std::string& name) {
        std::ifstream in(folder.file(name), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// The server base set in the harness followed by the installer's path. Replies are scripted under
// this exact text, so a change to the base must be made here too.
const char* kSelf = "update.zarv.example/x__c51/self.ex";
// As long as a program file's header at least.
const std::string kInstaller = "MZ installer " + std::string(kSmallestProgramFile, 'i');

// The first of the two messages after a file is kept, in its longer form: the arrival text, a
// blank line, then the notice that nothing verified the file.
std::string arrivedUnverified() {
    return std::string(kInstExeArrived) + "\n\n" + kUnverifiedNotice;
}

TEST(Newsletter, DownloadPatterns) {
    EXPECT_TRUE(offersDownload("Make some free disk space first."));
    EXPECT_TRUE(offersDownload("ZARV 5 will be saved in your ZARV folder"));
    EXPECT_FALSE(offersDownload("Nothing to download today."));
    EXPECT_FALSE(offersDownload("FREE SPACE"));
}

TEST(Newsletter, DownloadWritesInstExeAndSaysHowToInstallIt) {
    NewsletterHarness h;
    EXPECT_EQ(h.transfer.access, 2);  // the connection settings apply
    EXPECT_EQ(h.transfer.proxy, "proxy.example.org:3128");
    // Holding the reply back leaves the rules between click and arrival, the one moment when the
    // waiting state can be looked at.
    h.transfer.hold = true;
    h.transfer.answer(kSelf, kInstaller);
    h.rules->downloadClicked();
    EXPECT_FALSE(h.rules->downloadShown);
    EXPECT_TRUE(h.rules->waitShown);
    EXPECT_FALSE(h.rules->mayPrint());
    EXPECT_EQ(h.rules->downloadCaption, "WAIT");
    h.transfer.release();
    EXPECT_EQ(h.read("inst.exe"), kInstaller);
    struct stat st {};
    ASSERT_EQ(::stat(h.folder.file("inst.exe").c_str(), &st), 0);
    // 0111 covers the execute bits of owner, group and others: the saved file must carry none of
    // them.
    EXPECT_EQ(st.st_mode & 0111, 0u);
    EXPECT_FALSE(h.rules->waitShown);
    EXPECT_TRUE(h.rules->mayPrint());
    EXPECT_EQ(h.messages, (std::vector<std::string>{arrivedUnverified(), kInstExeInstall}));
    EXPECT_TRUE(h.questions.empty());
}

// Without a maker's key the file kept was not checked: the user hears it with the first
// file that arrives in a window, not with a refusal, and not again in that window.
TEST(Newsletter, WithoutAKeyTheFirstFileKeptInAWindowSaysItCannotBeVerified) {
    NewsletterHarness h;
    // Longer than 100 bytes but with no MZ at the start, as when a login page answers in place of
    // the server. It is refused with a single message, and that refusal must not use up the
    // notice.
    h.transfer.answer(kSelf, "<html>Hotel Wi-Fi login</html>" + std::string(100, ' '));
    h.rules->downloadClicked();
    ASSERT_EQ(h.messages.size(), 1u);
    EXPECT_EQ(h.messages[0].find(kUnverifiedNotice), std::string::npos) << h.messages[0];

    h.messages.clear();
    h.transfer.answer(kSelf, kInstaller);
    h.rules->downloadClicked();
    EXPECT_EQ(h.messages, (std::vector<std::string>{arrivedUnverified(), kInstExeInstall}));

    h.messages.clear();
    // No new reply is scripted: the transfer gives the same one again, and the second arrival in
    // this window comes without the notice.
    h.rules->downloadClicked();
    EXPECT_EQ(h.messages, (std::vector<std::string>{kInstExeArrived, kInstExeInstall}));

    // A window of its own tells again.
    NewsletterHarness next;
    next.transfer.answer(kSelf, kInstaller);
    next.rules->downloadClicked();
    EXPECT_EQ(next.messages, (std::vector<std::string>{arrivedUnverified(), kInstExeInstall}));
}

TEST(Newsletter, APendingAlarmIsOnlyCancelledWithTheUsersYes) {
    NewsletterHarness no;
    no.alarmPending = true;
    no.answerYes = false;
    no.rules->downloadClicked();
    EXPECT_EQ(no.questions, (std::vector<std::string>{kAlarmWillBeCancelled}));
    EXPECT_EQ(no.alarmsCancelled, 0);
    // After a No nothing is requested at all, yet the button stays hidden and the wait sign shown.
    EXPECT_TRUE(no.transfer.asked.empty());
    EXPECT_FALSE(no.rules->downloadShown);
    EXPECT_TRUE(no.rules->waitShown);

    NewsletterHarness yes;
    yes.alarmPending = true;
    yes.transfer.answer(kSelf, kInstaller);
    yes.rules->downloadClicked();
    EXPECT_EQ(yes.alarmsCancelled, 1);
    EXPECT_EQ(yes.read("inst.exe"), kInstaller);
}

TEST(Newsletter, AFailedDownloadKeepsTheOldFileAndOffersItAgain) {
    NewsletterHarness h;
    // No reply is scripted for the installer, so the transfer fails. The old content must survive,
    // which means inst.exe may not be emptied or overwritten before a good file is in hand.
    std::ofstream(h.folder.file("inst.exe")) << "old";
    h.rules->downloadClicked();  // self.ex does not answer
    EXPECT_EQ(h.read("inst.exe"), "old");
    EXPECT_TRUE(h.rules->downloadShown);
    EXPECT_EQ(h.rules->downloadCaption, "&Download");
    EXPECT_FALSE(h.rules->waitShown);
    EXPECT_EQ(h.messages, (std::vector<std::string>{kDownloadFailed}));
}

TEST(Newsletter, AWindowGoneBeforeTheFileIsNeverReached) {
    NewsletterHarness h;
    h.transfer.hold = true;
    h.transfer.answer(kSelf, kInstaller);
    h.rules->downloadClicked();
    // Destroys the rules while their request is still open. The late reply must notice this; the
    // message list belongs to the harness, so it can still be checked afterwards.
    h.rules.reset();
    h.transfer.release();
    EXPECT_TRUE(h.messages.empty());
}

}  // namespace
}  // namespace zarv
