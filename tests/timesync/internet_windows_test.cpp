// The newsletter window, the auto-correct note and the pictures they show, driven
// through their controls.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <fstream>
#include <sstream>

#include "forms/forms.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"
#include "support/test_context.h"
#include "support/text_fit.h"
#include "timesync/act_done_frm.h"
#include "timesync/auto_correct.h"
#include "timesync/ctimes_frm.h"
#include "timesync/internet_art.h"
#include "timesync/local_http_server.h"

namespace zarv {
namespace {

// A red GIF picture of 3 x 2 pixels.
const QByteArray kGif = QByteArray::fromHex(
    "47494638396103000200f00000ff000000000021f90400000000002c0000000003000200000202845f003b");

// Pixels at or below half opacity are skipped before the test runs, so whatever colour a
// see-through pixel happens to hold cannot add to the count: alpha 129 is looked at, alpha 128 is
// not.
int countColour(const QImage& image, const std::function<bool(QColor)>& test) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y).alpha() > 128 && test(image.pixelColor(x, y)))
                ++n;
    return n;
}
// The limits are exclusive and leave room for blended edges. Pure red (255, 0, 0) passes, while
// (255, 128, 0) fails on its green part.
bool reddish(QColor c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool bluish(QColor c) {
    return c.blue() > 150 && c.red() < 90 && c.green() < 120;
}
bool yellowish(QColor c) {
    return c.red() > 200 && c.green() > 180 && c.blue() < 80;
}
// Kept apart from yellowish() by the green part, which must be under 170 here and over 180 there.
// A pixel therefore never counts as both, and one with green at 175 counts as neither.
bool orange(QColor c) {
    return c.red() > 200 && c.green() > 40 && c.green() < 170 && c.blue() < 60;
}

// The strip is six cells of 16 x 16 side by side, hence 96 x 16: cells 0 to 3 are the arrows, 4
// and 5 the faces. The colour counts are lower bounds, so small changes in the drawing do not
// break the test.
TEST(InternetArt, IndicatorStripHasFourTurningArrowsAndTwoFaces) {
    const QImage strip = indicatorStrip().toImage();
    EXPECT_EQ(strip.size(), QSize(96, 16));
    std::vector<QImage> cells;
    for (int c = 0; c < 6; ++c)
        cells.push_back(indicatorCell(c).toImage());
    for (int c = 0; c < 4; ++c) {
        SCOPED_TRACE(c);
        EXPECT_GT(countColour(cells[c], reddish), 10);
        EXPECT_GT(countColour(cells[c], bluish), 10);
        // The modulo also compares frame 3 with frame 0, so the turning has to show where the
        // animation starts over.
        EXPECT_NE(cells[c], cells[(c + 1) % 4]);  // every frame shows a new position
    }
    // A quarter turn: frame 1 is frame 0 turned a quarter, so its red lies elsewhere.
    EXPECT_GT(countColour(cells[4], yellowish), 60);  // the smiling face
    EXPECT_EQ(countColour(cells[5], yellowish), 0);   // the sad one is not yellow
    EXPECT_NE(cells[4], cells[5]);
    // 6 is the first index past the end and must give a null pixmap, not a blank or repeated cell.
    EXPECT_TRUE(indicatorCell(6).isNull());
}

// The plain bin must hold no orange pixel at all. Only then does the orange found in the burning
// one prove that flames were drawn.
TEST(InternetArt, TheBinCatchesFire) {
    const QImage plain = wasteBin(32, false).toImage();
    const QImage burning = wasteBin(32, true).toImage();
    auto green = [](QColor c) { return c.green() > 100 && c.red() < 120 && c.blue() < 140; };
    EXPECT_GT(countColour(plain, green), 100);
    EXPECT_EQ(countColour(plain, orange), 0);
    EXPECT_GT(countColour(burning, orange), 30);
}

// Surroundings for one test: a temporary application folder, faked system services and a context
// whose callbacks are harmless defaults. A test changes `context`, `run` or `fake` as it needs,
// then opens a window with them. The callbacks capture `this`, so the object has to stay where it
// was made.
struct Windows : TestContext {
    TempFolder folder;
    FakePlatform fake;
    Platform platform;
    int floatsReleased = 0;

    Windows() {
        run.appFolder = folder.path() + "/";
        // A loopback address, so a test that sets up no server stays off the network. The trailing
        // slash is part of the value, and tests that download put their own server's host here in
        // the same form.
        run.updateServerBase = "127.0.0.1:1/";
        context.releaseFloat = [this] { ++floatsReleased; };
        context.showHelp = [](const std::string&) {};
        context.alarmMessageVisible = [] { return false; };
        platform = fake.platform();
        // A fixed clock makes the date line predictable: this day is the Monday that the
        // newsletter test expects.
        fake.time.set({2026, 12, 14, 9, 30, 0});
        fake.printer.outputPath = QString::fromStdString(folder.file("print.pdf"));
    }
    // The windows are single instances that can outlive the test body. They are deleted here
    // because a destructor's body runs before the members go, so `platform`, `fake` and `folder`
    // still exist while the windows are torn down. Deleting a null pointer does nothing.
    ~Windows() {
        delete CTimesFrm::instance();
        delete ACTdoneFrm::instance();
    }
    // Writes the picture anew on each call. The stream is a temporary that closes at the end of
    // its statement, so the file is complete before the window gets its path. `offered` decides
    // whether the download button is to be shown.
    Newsletter news(bool offered) {
        std::ofstream(folder.file("ct.pic"), std::ios::binary).write(kGif.constData(), kGif.size());
        return {"Summer <b>time</b>", "Body text\nwith two lines", folder.file("ct.pic"), offered};
    }
};

// Finds a control by its object name. A wrong name or type is reported with the name but does not
// stop the test, so the message appears before the null pointer is used. The default type is
// enough for clicks and visibility checks.
template <typename T = QWidget>
T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

TEST(NewsletterWindow, ShowsTheNewsletterAsPlainText) {
    Windows w;
    CTimesFrm* frm = CTimesFrm::open(w.context, w.platform, w.news(true), {});
    EXPECT_EQ(frm->windowTitle(), "ZARV TIMES Newsletter");
    EXPECT_EQ(frm->size(), QSize(300, 365));
    EXPECT_EQ(w.floatsReleased, 1);
    EXPECT_EQ(child<QLabel>(frm, "HeadLbl")->text(), "Summer <b>time</b>");
    // text() returns the raw string in any format, so the line above cannot tell whether the tags
    // are rendered. A QLabel left to detect the format by itself would show this headline in bold.
    EXPECT_EQ(child<QLabel>(frm, "HeadLbl")->textFormat(), Qt::PlainText);
    EXPECT_EQ(child<QLabel>(frm, "ParagLbl")->text(), "Body text\nwith two lines");
    EXPECT_TRUE(child(frm, "DLDBtn")->isVisible());
    EXPECT_FALSE(child(frm, "WaitLbl")->isVisible());
    EXPECT_EQ(child<forms::PictureControl>(frm, "Image1")->picture().size(), QSize(3, 2));
    // The label follows the computer's own locale, so it is compared with the same function's
    // result. The check with the C locale then pins down the exact wording on any machine.
    EXPECT_EQ(child<QLabel>(frm, "DateLbl")->text(),
              CTimesFrm::dateLine(QDate(2026, 12, 14), QLocale::system()));
    EXPECT_EQ(CTimesFrm::dateLine(QDate(2026, 12, 14), QLocale::c()), "Monday 14 Dec 2026");
    EXPECT_EQ(child<QLabel>(frm, "Label2")->text(), "Please report errors to support@zarv.example");

    // A second retrieval fills the same window anew.
    EXPECT_EQ(CTimesFrm::open(w.context, w.platform, w.news(false), {}), frm);
    // The first newsletter had left this button visible, so reopening has to reset the controls
    // and not just the texts.
    EXPECT_FALSE(child(frm, "DLDBtn")->isVisible());
}

// `shown` is never cleared, so its size tells what each double click added: one question when
// turned down, one when accepted, then a question and an error when the file cannot be written.
// That gives 1, 2 and 4.
TEST(NewsletterWindow, PrintMailAndHelp) {
    Windows w;
    std::string helpAsked;
    w.context.showHelp = [&](const std::string& key) { helpAsked = key; };
    CTimesFrm* frm = CTimesFrm::open(w.context, w.platform, w.news(false), {});
    QWidget* print = child(frm, "Label4");
    QTest::mouseDClick(print, Qt::LeftButton);
    EXPECT_EQ(w.fake.printer.documents, 1);
    EXPECT_GT(QFileInfo(w.fake.printer.outputPath).size(), 1000);

    // No printer: a PDF file is offered. Turned down, nothing more happens.
    w.fake.printer.missing = true;
    // This answer is used up by the first question. The later ones find none waiting, and the
    // fake's reply then lets the saving go ahead.
    w.fake.messages.answers = {MessageBoxes::Answer::No};
    QTest::mouseDClick(print, Qt::LeftButton);
    ASSERT_EQ(w.fake.messages.shown.size(), 1u);
    EXPECT_EQ(w.fake.messages.shown[0].text,
              "No default printer is set up on this computer. Would you like to save it as a "
              "PDF file instead?");
    EXPECT_EQ(w.fake.messages.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    // The refusal must come before the file dialog, so the user is not asked for a name in vain.
    EXPECT_EQ(w.fake.printer.pdfAsked, 0);
    // Taken, the newsletter goes into the file the user names.
    const QString saved = QString::fromStdString(w.folder.file("saved.pdf"));
    w.fake.printer.pdfPath = saved;
    QTest::mouseDClick(print, Qt::LeftButton);
    EXPECT_EQ(w.fake.printer.pdfAsked, 1);
    EXPECT_EQ(w.fake.messages.shown.size(), 2u);
    EXPECT_GT(QFileInfo(saved).size(), 1000);
    // A file that cannot be written is the printing failure.
    w.fake.printer.pdfPath = QString::fromStdString(w.folder.file("no/such/folder/x.pdf"));
    QTest::mouseDClick(print, Qt::LeftButton);
    ASSERT_EQ(w.fake.messages.shown.size(), 4u);
    EXPECT_EQ(w.fake.messages.shown[3].text, "Sorry - could not print");

    QTest::mouseDClick(child(frm, "Label2"), Qt::LeftButton);
    EXPECT_EQ(w.fake.shell.opened, (std::vector<QString>{"mailto:support@zarv.example"}));

    QTest::mouseClick(child(frm, "HelpImg"), Qt::LeftButton);
    EXPECT_EQ(helpAsked, "ZARV TIMES Newsletter");
}

// Two attempts in one window: the first runs into the time limit, the second succeeds. This shows
// that a failed transfer leaves the button and the transfer fit for use again.
TEST(NewsletterWindow, DownloadButtonFetchesInstExeAndNothingPrintsMeanwhile) {
    Windows w;
    LocalHttpServer server;
    w.run.updateServerBase = server.host() + "/";
    Route slow;
    slow.mode = "hang";
    server.set("/x__c51/self.ex", slow);
    CTimesFrm* frm = CTimesFrm::open(w.context, w.platform, w.news(true), {});
    frm->transfer().setSecondLength(20);  // 55 "seconds" last 1.1 seconds
    auto* button = child<QPushButton>(frm, "DLDBtn");
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_FALSE(button->isVisible());
    EXPECT_TRUE(child(frm, "WaitLbl")->isVisible());
    // Printing is refused silently here: no document is made and no message is expected.
    QTest::mouseDClick(child(frm, "Label4"), Qt::LeftButton);
    EXPECT_EQ(w.fake.printer.documents, 0);  // the wait label is up

    // It never comes: the button offers the file again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return button->isVisible(); }, 10000));
    EXPECT_FALSE(child(frm, "WaitLbl")->isVisible());
    ASSERT_FALSE(w.fake.messages.shown.empty());
    EXPECT_EQ(w.fake.messages.shown.back().text, "Sorry - the file could not be downloaded.");

    // The nine letters in front make the body longer than kSmallestProgramFile, so its size cannot
    // be the reason for turning it down.
    const std::string installer = "installer" + std::string(kSmallestProgramFile, 'i');
    server.set("/x__c51/self.ex", installer);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.fake.messages.shown.size() == 3; }, 10000));
    // No maker's key is set here: the window says the file could not be checked.
    EXPECT_EQ(w.fake.messages.shown[1].text,
              "Your new file 'inst.exe' has arrived.\n\n"
              "Update files cannot be verified: no maker's key is set.");
    // Entry 0 is still the failure from the first attempt, so the successful one adds entries 1
    // and 2. Only the first 38 characters are compared, which leaves the rest of the instructions
    // free to change.
    EXPECT_EQ(w.fake.messages.shown[2].text.left(38), "To install the downloaded file run the");
    // The file must be in the application folder under its final name, and comparing all of it
    // shows that nothing was lost or added on the way.
    std::ifstream in(w.folder.file("inst.exe"));
    std::stringstream got;
    got << in.rdbuf();
    EXPECT_EQ(got.str(), installer);
}

TEST(NewsletterWindow, ClosingDuringADownloadDropsIt) {
    Windows w;
    LocalHttpServer server;
    w.run.updateServerBase = server.host() + "/";
    Route slow;
    slow.mode = "hang";
    server.set("/x__c51/self.ex", slow);
    // QPointer turns null when the window is deleted. A plain pointer would dangle and could not
    // be checked after close().
    QPointer<CTimesFrm> frm = CTimesFrm::open(w.context, w.platform, w.news(true), {});
    QTest::mouseClick(child(frm, "DLDBtn"), Qt::LeftButton);
    frm->close();
    // Runs the event loop, which a deferred deletion needs, and gives a late message from the
    // dropped transfer time to appear.
    QTest::qWait(200);
    EXPECT_TRUE(frm.isNull());
    EXPECT_TRUE(w.fake.messages.shown.empty());
    EXPECT_FALSE(std::ifstream(w.folder.file("inst.exe")).good());
}

// Answering No must leave both sides alone: the alarm is not cancelled and no transfer starts. The
// other tests pass empty hooks and get no such question.
TEST(NewsletterWindow, PendingAlarmIsAskedAbout) {
    Windows w;
    bool cancelled = false;
    CTimesFrm::Hooks hooks;
    hooks.alarmPending = [] { return true; };
    hooks.cancelAlarm = [&] { cancelled = true; };
    w.fake.messages.answers.push_back(MessageBoxes::Answer::No);
    CTimesFrm* frm = CTimesFrm::open(w.context, w.platform, w.news(true), hooks);
    QTest::mouseClick(child(frm, "DLDBtn"), Qt::LeftButton);
    ASSERT_EQ(w.fake.messages.shown.size(), 1u);
    EXPECT_EQ(w.fake.messages.shown[0].title, "Warning");
    EXPECT_EQ(w.fake.messages.shown[0].icon, MessageBoxes::Icon::Stop);
    EXPECT_EQ(w.fake.messages.shown[0].buttons, MessageBoxes::Buttons::YesNo);
    EXPECT_FALSE(cancelled);
    EXPECT_FALSE(frm->transfer().busy());
}

TEST(NoteWindow, ShowsTheResultOnTopAndReplacesItsText) {
    Windows w;
    ACTdoneFrm* note = ACTdoneFrm::showNote(w.context, w.platform, "first");
    EXPECT_EQ(note->size(), QSize(164, 113));
    EXPECT_TRUE(note->windowFlags() & Qt::FramelessWindowHint);
    // Read before the second showNote(), so it counts the first showing alone.
    EXPECT_EQ(w.fake.stacking.topmostCalls(note), 1);
    EXPECT_EQ(ACTdoneFrm::showNote(w.context, w.platform, "second"), note);
    EXPECT_EQ(child<QLabel>(note, "Label1")->text(), "second");
    EXPECT_TRUE(child(note, "Label1")->isVisible());
    EXPECT_FALSE(child(note, "Trash")->isVisible());

    // Drawn as a yellow note on olive.
    const QImage look = note->grab().toImage();
    // grab() renders the widget itself, so other windows on the screen do not matter. The first
    // point lies on the paper, the second at (82, 112), in the middle of the bottom row.
    EXPECT_EQ(look.pixelColor(20, 20), QColor(255, 255, 128));
    EXPECT_EQ(look.pixelColor(note->width() / 2, note->height() - 1), QColor(128, 128, 0));
}

TEST(NoteWindow, TheLongestNotesFit) {
    Windows w;
    // The texts are built from the program's own constants plus a wide time and offset, so a
    // longer wording of a note is tested here without a change to the list.
    for (const std::string& text :
         {std::string(kCorrectedNote) + "12:59pm", std::string(kNotCorrectedNote),
          std::string(kCheckedNote) + "12:59pm" + kCheckedNoteEnd + " (about 43200 s behind).",
          std::string(kCheckedNote) + "12:59pm" + kCheckedNoteEnd + " (0.042 s ahead)."}) {
        SCOPED_TRACE(text);
        ACTdoneFrm* note =
            ACTdoneFrm::showNote(w.context, w.platform, QString::fromStdString(text));
        EXPECT_TRUE(clippedTexts(note).isEmpty())
            << clippedTexts(note).join(QLatin1Char('|')).toStdString();
    }
}

TEST(NoteWindow, MessageDraggedIntoTheBinBurnsAndTheNoteCloses) {
    Windows w;
    QPointer<ACTdoneFrm> note = ACTdoneFrm::showNote(w.context, w.platform, "ZARV ...");
    QWidget* label = child(note, "Label1");
    auto* trash = child<forms::PictureControl>(note, "Trash");
    // Kept from before the first drag, so the burning picture can be compared with it later.
    const QImage plainBin = trash->picture().toImage();

    // Picked up and let go on the paper: the message comes back.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(trash->isVisible());
    // The release goes to the note and not to the label, which has been hidden since the press.
    // The point is in the note's coordinates.
    QTest::mouseRelease(note, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_TRUE(label->isVisible());
    EXPECT_FALSE(trash->isVisible());

    // Let go outside the note: the bin stays, with the message hidden.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
    // The note is 164 x 113, so this point is beyond its left and bottom edges.
    QTest::mouseRelease(note, Qt::LeftButton, {}, QPoint(-40, 300));
    EXPECT_FALSE(label->isVisible());
    EXPECT_TRUE(trash->isVisible());

    // Into the bin: it catches fire and the note goes about 450 ms later.
    QTest::mousePress(label, Qt::LeftButton, {}, QPoint(10, 10));
    // geometry() is in the coordinates of the bin's parent, which is what a release sent to the
    // note needs.
    QTest::mouseRelease(note, Qt::LeftButton, {}, trash->geometry().center());
    EXPECT_TRUE(note->rules().binOnFire);
    EXPECT_NE(trash->picture().toImage(), plainBin);
    EXPECT_TRUE(note->timer1().isActive());
    // Well short of the 450 ms, so the note must still be there with its bin burning. The wait
    // after it is generous, to allow for a slow machine.
    QTest::qWait(200);
    EXPECT_FALSE(note.isNull());
    EXPECT_TRUE(QTest::qWaitFor([&] { return note.isNull(); }, 3000));
}

TEST(NoteWindow, DoubleClickOnTheBinThrowsTheNoteAway) {
    Windows w;
    QPointer<ACTdoneFrm> note = ACTdoneFrm::showNote(w.context, w.platform, "note");
    QWidget* trash = child(note, "Trash");
    trash->show();  // as after a drag dropped outside the note
    QTest::mouseDClick(trash, Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&] { return note.isNull(); }, 2000));
}

}  // namespace
}  // namespace zarv
