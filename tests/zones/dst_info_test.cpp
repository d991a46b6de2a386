/*
 * Checks how the zone text is loaded, shown and searched. Loading yields either the text of
 * dst.txt or the built-in extract, and the flags usedExtract and stored tell which was shown and
 * whether the extract was written to disk. The loaded text then passes through dstDisplayText,
 * which turns line breaks into a padded CR LF form, and that shown form is what DstSearch walks
 * through, keeping its place between calls. The file tests build their input with record and
 * entries, each in a temporary folder of its own. The last test drives the whole path through
 * ClockSettings.
 */
#include "zones/dst_info.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "support/temp_folder.h"
#include "support/test_context.h"
#include "zones/clock_settings.h"

namespace zarv {
namespace {

// Record 1 of dst.txt holding `text` (bytes as stored).
std::string record(const std::string& text, std::size_t lengthField) {
    // The length goes first as two bytes, low byte before high: 1060 is 0x0424 and is stored as 24
    // 04. Bits above the sixteenth are dropped, so a field must not exceed 65535. Passing a length
    // that differs from the text's size builds a damaged record.
    std::string r;
    r.push_back(static_cast<char>(lengthField & 0xFF));
    r.push_back(static_cast<char>(lengthField >> 8));
    return r + text;
}
std::string record(const std::string& text) {
    return record(text, text.size());
}

// A list of entries as the download delivers them, `length` characters with LF lines.
std::string entries(std::size_t length) {
    std::string text;
    // Whole entries are added until there is enough text, then the surplus is cut, so the result
    // has exactly the wanted length but may end in the middle of a line. It is plain ASCII without
    // a percent sign, so bytes equal characters and only the LFs change on display.
    for (int i = 0; text.size() < length; ++i)
        text += "Place " + std::to_string(i) + ", Country = GMT+1\nNo DST\n\n";
    return text.substr(0, length);
}

// The extract's 43 lines, split independently of the code under test.
std::vector<std::u16string> extractLines() {
    std::vector<std::u16string> lines;
    std::u16string line;
    for (char16_t c : kBuiltInDstExtract) {
        line.push_back(c);
        // A line ends only at the pair CR LF; a lone CR or LF would stay inside the line and show
        // up in the comparisons.
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, u"\r\n") == 0) {
            lines.push_back(line.substr(0, line.size() - 2));
            line.clear();
        }
    }
    // Something left over here means that the extract does not end with CR LF. EXPECT is used
    // because the ASSERT macros return without a value and cannot stand in a function that returns
    // one.
    EXPECT_TRUE(line.empty());
    return lines;
}

TEST(DstExtract, Has43LinesAnd1103Characters) {
    EXPECT_EQ(kBuiltInDstExtract.size(), 1103u);
    const auto lines = extractLines();
    ASSERT_EQ(lines.size(), 43u);
    EXPECT_EQ(lines[0], u"TIME ZONES AND DAYLIGHT SAVING TIME");
    EXPECT_EQ(lines[2], u"The proper DST Info file is not in your ZARV ");
    EXPECT_EQ(lines[27], u"Tokyo, Japan = GMT+9 ");
    EXPECT_EQ(lines[42], u"......................................");
    EXPECT_TRUE(lines[1].empty());
}

// The places' rules as the tz database keeps them now, not as they stood in 2000:
// North America's summer time from March to November since 2007, none in Tunisia since 2009.
TEST(DstExtract, TellsTheRulesTheZonesKeepNow) {
    const auto lines = extractLines();
    ASSERT_EQ(lines.size(), 43u);
    // rfind with position 0 matches only at the start of the line, so this tests the beginning and
    // leaves the rest of the line open.
    EXPECT_EQ(lines[17].rfind(u"Rules as the time zone database keeps them in ", 0), 0u);
    // Gives the index of a line that matches exactly, blanks at its end included. A line that is
    // absent gives lines.size(), so the ASSERT_LT after each call stops the test before it indexes
    // past the end.
    const auto at = [&](const std::u16string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    const auto toronto = at(u"Toronto, Ontario, Canada = GMT-5 ");
    ASSERT_LT(toronto + 2, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[toronto + 1], u"DST begins second Sun. in Mar. 02:00.");
    EXPECT_EQ(lines[toronto + 2], u"DST ends first Sun. in Nov. 02:00.");
    const auto tijuana = at(u"Tijuana, Mexico (Baja Norte) = GMT-8");
    ASSERT_LT(tijuana + 1, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[tijuana + 1], u"DST begins second Sun. in Mar. 02:00.");
    const auto tunis = at(u"Tunis, Tunisia = GMT+1");
    ASSERT_LT(tunis + 1, static_cast<long>(lines.size()));
    EXPECT_EQ(lines[tunis + 1], u"No DST");
}

TEST(DstFile, MissingFileGivesTheExtractAndStoresItWithLfLineEnds) {
    TempFolder folder;
    const std::string path = folder.file("dst.txt");
    const DstLoad load = loadDstText(path);
    EXPECT_TRUE(load.usedExtract);
    EXPECT_TRUE(load.stored);
    std::string lf;
    for (const auto& line : extractLines()) {
        // The narrowing cast keeps one byte for each character, which is right as long as the
        // extract stays within ASCII.
        for (char16_t c : line)
            lf.push_back(static_cast<char>(c));
        lf.push_back('\n');
    }
    // Each of the 43 lines loses its CR: 1103 - 43 = 1060. The tests below use this number to
    // recognise the extract.
    ASSERT_EQ(lf.size(), 1060u);
    EXPECT_EQ(readBytes(path), record(lf));
    // A second opening reads the stored extract.
    const DstLoad again = loadDstText(path);
    EXPECT_FALSE(again.usedExtract);
    EXPECT_EQ(again.text, load.text);
}

TEST(DstFile, TextsBelowAThousandCharactersAreReplaced) {
    struct Row {
        std::size_t length;
        bool replaced;
    };
    // The rows sit on the limits: 999 is the longest text that is replaced, 1000 the shortest that
    // is kept, and 32765 is still accepted, while 32766 is refused in the next test. Length 0 is a
    // valid record of two zero bytes.
    for (const Row& r : {Row{0, true}, Row{999, true}, Row{1000, false}, Row{32765, false}}) {
        TempFolder folder;
        const std::string path = folder.file("dst.txt");
        const std::string text = entries(r.length);
        writeBytes(path, record(text));
        const DstLoad load = loadDstText(path);
        EXPECT_EQ(load.usedExtract, r.replaced) << r.length;
        if (!r.replaced) {
            EXPECT_EQ(load.text.size(), r.length);
            EXPECT_EQ(readBytes(path), record(text)) << "left as it was";
        } else {
            EXPECT_EQ(load.text.size(), 1060u);
        }
    }
}

// A file that is there but not in the record layout is someone's text: the viewer shows
// the extract and leaves the file as it was.
TEST(DstFile, FilesNotInTheRecordLayoutShowTheExtractAndAreLeftAlone) {
    struct Row {
        const char* name;
        std::string bytes;
    };
    // The plain text fails because its first two letters are taken as a length: "Pl" is 50 6C,
    // which reads as 0x6C50 or 27728, far more than the 7578 bytes that follow. The single byte
    // cannot even hold the length field. The row with 32766 has a true length that is one above
    // the longest accepted.
    const Row rows[] = {
        {"plain text of 7580 bytes", entries(7580)},
        {"length past the end of the file", record(entries(1500), 5000)},
        {"length past the record", record(entries(40000), 65535)},
        {"length 32766", record(entries(32766), 32766)},
        {"one byte", std::string(1, '\x10')},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        const std::string path = folder.file("dst.txt");
        writeBytes(path, r.bytes);
        const DstLoad load = loadDstText(path);
        EXPECT_TRUE(load.usedExtract);
        EXPECT_FALSE(load.stored);
        EXPECT_EQ(load.text.size(), 1060u);
        EXPECT_EQ(readBytes(path), r.bytes);
    }
}

TEST(DstFile, StoringTheExtractNeverWritesThroughALink) {
    struct Row {
        const char* name;
        const char* link;  // the name in the folder that leads to the victim
    };
    for (const Row& r : {Row{"dst.txt itself", "dst.txt"}, Row{"the new file", "dst.txt.new"}}) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        const std::string path = folder.file("dst.txt");
        const std::string victim = folder.file("victim");
        const std::string victimBytes = record("short");  // in the layout, so it is replaced
        writeBytes(victim, victimBytes);
        // In the first row dst.txt leads to the short victim, so its text is read and found too
        // short. In the second row there is no dst.txt at all, and the link waits under the other
        // name used while storing.
        ASSERT_EQ(symlink(victim.c_str(), folder.file(r.link).c_str()), 0);
        const DstLoad load = loadDstText(path);
        EXPECT_TRUE(load.usedExtract);
        EXPECT_TRUE(load.stored);
        EXPECT_EQ(readBytes(victim), victimBytes);
        // The stored extract has to be a file of its own. This would fail if the link were kept in
        // place, or if a link under the new name were moved to dst.txt.
        EXPECT_FALSE(std::filesystem::is_symlink(path));
        EXPECT_EQ(readDstText(path), load.text);
    }
}

TEST(DstFile, AReadOnlyShortFileIsNotReplaced) {
    TempFolder folder;
    const std::string path = folder.file("dst.txt");
    writeBytes(path, record("short"));
    // The folder stays writable, and renaming over a file asks only for permission on the folder.
    // The file's own mode therefore has to be respected by the load itself for this test to hold.
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    const DstLoad load = loadDstText(path);
    EXPECT_TRUE(load.usedExtract);
    EXPECT_FALSE(load.stored);
    EXPECT_EQ(readBytes(path), record("short"));
}

// Opening a pipe or a device for reading can wait for ever; the viewer must not.
TEST(DstFile, APipeOrDeviceNeverBlocksTheViewer) {
    struct Row {
        const char* name;
        // A plain function pointer is enough, as the lambdas capture nothing. They return void,
        // which the ASSERT macros inside them need.
        void (*make)(const std::string& path);
    };
    const Row rows[] = {
        {"pipe", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }},
        {"terminal device",
         [](const std::string& p) { ASSERT_EQ(symlink("/dev/ptmx", p.c_str()), 0); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        const std::string path = folder.file("dst.txt");
        r.make(path);
        // In a child process, so that a load that blocks fails the test instead of hanging it.
        const pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // SIGALRM ends the child by default, so a load that blocks for five seconds shows up
            // in the parent as a child that did not exit normally.
            alarm(5);
            const DstLoad load = loadDstText(path);
            // The verdict travels in the exit code, because a failed EXPECT in the child would not
            // reach the parent's results. _exit runs no destructors or exit handlers, so the
            // folder and the test state are left to the parent.
            _exit(load.usedExtract && !load.stored && load.text.size() == 1060u ? 0 : 1);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        EXPECT_TRUE(WIFEXITED(status)) << "blocked or crashed: status " << status;
        EXPECT_EQ(WEXITSTATUS(status), 0);
        // The pipe or device must still be there: showing the extract must not put a regular file
        // in its place. The check follows links, so it looks at the device itself.
        EXPECT_FALSE(std::filesystem::is_regular_file(path));
    }
}

TEST(DstFile, AFolderThatCannotBeWrittenStillShowsTheExtract) {
    TempFolder folder;
    // The parent folder does not exist, and the load is expected neither to create it nor to fail;
    // it only reports that nothing was stored.
    const DstLoad load = loadDstText(folder.file("missing-folder/dst.txt"));
    EXPECT_TRUE(load.usedExtract);
    EXPECT_FALSE(load.stored);
    EXPECT_EQ(load.text.size(), 1060u);
}

TEST(DstFile, TextIsReadAsWindows1252) {
    TempFolder folder;
    const std::string path = folder.file("dst.txt");
    // The escape ends after E3 because n is not a hex digit. The record's length counts bytes, and
    // the single byte E3 becomes the single character U+00E3.
    writeBytes(path, record("Tehr\xE3n, Iran = GMT+3:30\n" + entries(1200)));
    const std::u16string text = readDstText(path);
    EXPECT_EQ(text.substr(0, 6), u"Tehr\u00E3n");
}

TEST(DstDisplay, EveryLineBreakBecomesBlankCrLfBlank) {
    EXPECT_EQ(dstDisplayText(u"a\nb\n"), u"a \r\n b \r\n ");
    // A percent sign counts as a line break too. The blank after it in the source stays, which
    // gives two blanks before "off".
    EXPECT_EQ(dstDisplayText(u"50% off\nx"), u"50 \r\n  off \r\n x");
    // Only the LF is replaced, by blank CR LF blank; a CR already in front of it stays, so the
    // result holds two CRs.
    EXPECT_EQ(dstDisplayText(u"keep\r\nCR"), u"keep\r \r\n CR");
}

TEST(DstDisplay, AtMostTenThousandLineBreaksAreTurned) {
    const std::u16string text(10005, u'\n');
    const std::u16string shown = dstDisplayText(text);
    std::size_t crlf = 0, lf = 0;
    for (std::size_t i = 0; i < shown.size(); ++i) {
        if (shown[i] == u'\r')
            ++crlf;
        // An LF directly after a CR belongs to a turned break; any other is one left as it was. Of
        // 10005 breaks, 10000 are turned and 5 remain bare.
        if (shown[i] == u'\n' && (i == 0 || shown[i - 1] != u'\r'))
            ++lf;
    }
    EXPECT_EQ(crlf, 10000u);
    EXPECT_EQ(lf, 5u);
}

TEST(DstDisplay, AFullRecordGrowsByThreeCharactersALine) {
    const std::string text = entries(kDstMaximumLength);
    const auto lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
    std::u16string wide(text.begin(), text.end());
    const std::u16string shown = dstDisplayText(wide);
    // One LF becomes four characters, a gain of three for each line, so the shown text can be
    // longer than the longest record. Buffers or limits for the display must not be sized by
    // kDstMaximumLength.
    EXPECT_EQ(shown.size(), text.size() + 3 * lines);
    EXPECT_GT(shown.size(), kDstMaximumLength);
}

TEST(DstDisplay, EditorPositionsCountEachLineBreakOnce) {
    const std::u16string text = u"ab \r\n cd \r\n e";
    EXPECT_EQ(toEditorPosition(text, 0), 0u);
    EXPECT_EQ(toEditorPosition(text, 3), 3u);    // before the CR
    EXPECT_EQ(toEditorPosition(text, 5), 4u);    // after CR LF
    EXPECT_EQ(toEditorPosition(text, 12), 10u);  // before the last letter
    EXPECT_EQ(toEditorPosition(text, 13), 11u);  // end
    // Indexes 4 and 10 are left out on purpose: they lie between CR and LF, where the editor has
    // no position of its own, so they could not survive the round trip.
    for (std::size_t i : {0u, 3u, 5u, 6u, 9u, 11u, 13u})
        EXPECT_EQ(fromEditorPosition(text, toEditorPosition(text, i)), i) << i;
}

// The viewer as shown with no dst.txt.
class DstSearchTest : public ::testing::Test {
protected:
    DstSearchTest() : text(dstDisplayText(loadDstText(folder.file("dst.txt")).text)) {}
    // Counts from zero: n = 0 gives the first occurrence. The start value npos wraps to 0 when 1
    // is added, so the first find begins at the start of the text. n must be below the number of
    // occurrences, since after a miss the next round would begin at the start again.
    std::size_t nth(const std::u16string& what, int n) const {
        std::size_t p = std::u16string::npos;
        for (int i = 0; i <= n; ++i)
            p = text.find(what, p + 1);
        return p;
    }
    // Must stay declared before text: members are initialised in this order, and the constructor
    // needs the folder to load the text.
    TempFolder folder;
    std::u16string text;
    DstSearch search;
};

TEST_F(DstSearchTest, ShownTextHasABlankAroundEveryLineBreak) {
    std::u16string expected;
    for (const auto& line : extractLines())
        expected += line + u" \r\n ";
    EXPECT_EQ(text, expected);
}

TEST_F(DstSearchTest, TokyoInLowerCaseIsFoundOnceThenNoMoreThenAgain) {
    // Two blanks stand before the CR: one ends the line in the extract, the other comes from the
    // display form.
    const std::size_t tokyo = text.find(u"Tokyo, Japan = GMT+9  \r\n");
    ASSERT_NE(tokyo, std::u16string::npos);
    auto step = search.seek(u"tokyo", text);
    ASSERT_TRUE(step.found);
    EXPECT_EQ(step.selectionStart, tokyo);
    EXPECT_EQ(step.selectionLength, 5u);
    EXPECT_EQ(step.caret, std::min(tokyo + 241, text.size()));
    EXPECT_EQ(step.focus, DstSearch::Focus::Text1);
    EXPECT_EQ(step.instruction, "To set clocks click the X button (top right corner).");

    // The same text continues after the last match. This miss also resets the search, which is why
    // the third call finds Tokyo at the top again.
    step = search.seek(u"tokyo", text);
    EXPECT_FALSE(step.found);
    EXPECT_EQ(step.instruction, "No further matches were found.");
    EXPECT_EQ(step.focus, DstSearch::Focus::SearchText);

    step = search.seek(u"tokyo", text);
    EXPECT_TRUE(step.found);
    EXPECT_EQ(step.selectionStart, tokyo);
}

TEST_F(DstSearchTest, RepeatedSearchesStepThroughOccurrencesAndANewTextStartsOver) {
    for (int n = 0; n < 3; ++n) {
        const auto step = search.seek(u"DST", text);
        ASSERT_TRUE(step.found);
        EXPECT_EQ(step.selectionStart, nth(u"DST", n)) << n;
    }
    const auto step = search.seek(u"DST B", text);
    ASSERT_TRUE(step.found);
    EXPECT_EQ(step.selectionStart, text.find(u"DST begins"));
    // Three searches for "DST" have moved on to the third occurrence. A match before that point
    // shows that the changed text began at the top instead of continuing.
    EXPECT_LT(step.selectionStart, nth(u"DST", 2));
}

TEST_F(DstSearchTest, NothingFoundFromTheStart) {
    const auto step = search.seek(u"Atlantis", text);
    EXPECT_TRUE(step.searched);
    EXPECT_FALSE(step.found);
    // A miss on the first search for a text has its own message, different from the one given once
    // earlier matches have been passed.
    EXPECT_EQ(step.instruction, "Sorry, no match found.");
}

TEST_F(DstSearchTest, ShortTextsStartNoSearchAndTrailingBlanksAreTrimmed) {
    auto step = search.seek(u"T", text);
    EXPECT_FALSE(step.searched);
    EXPECT_TRUE(step.instruction.empty());
    // Trimming comes before the length check: four characters shrink to one, and a search needs at
    // least two. The trimmed text is handed back in searchText.
    step = search.seek(u"T   ", text);
    EXPECT_FALSE(step.searched);
    EXPECT_EQ(step.searchText, u"T");

    step = search.seek(u"tu  ", text);
    EXPECT_EQ(step.searchText, u"tu");
    ASSERT_TRUE(step.found);
    EXPECT_EQ(step.selectionLength, 2u);
    // The remembered text is in upper case, while searchText keeps the case as typed.
    EXPECT_EQ(search.lastSearchText(), u"TU");
    step = search.seek(u" tu", text);  // leading blanks stay and count
    EXPECT_EQ(step.searchText, u" tu");
}

TEST_F(DstSearchTest, AClickBeforeAnOccurrenceSkipsIt) {
    search.seek(u"No DST", text);  // the same text, so the click decides the start
    const std::size_t second = nth(u"No DST", 1);
    search.clicked(second);  // caret directly before the second "No DST"
    const auto step = search.seek(u"No DST", text);
    ASSERT_TRUE(step.found);
    EXPECT_EQ(step.selectionStart, nth(u"No DST", 2));
}

TEST(DstPanel, OpeningShowsTheTextAndClosingReturnsToTheStoredClock) {
    TempFolder folder;
    TestContext app;
    app.run.appFolder = folder.path() + "/";
    app.run.clockEdit.letter = "C";
    app.settings.clocks[kClockC] = {"X", 4, 0};
    // The form's sound callback holds a reference to this list, so it has to be declared before
    // the form and outlive it.
    std::vector<std::string> sounds;
    ClockSettings form(app.context, [&](const std::string& n) { sounds.push_back(n); });
    form.activate();
    form.hourPressed(MouseButton::Right);  // not applied

    form.openDstPanel();
    EXPECT_TRUE(form.view().dstPanelShown);
    EXPECT_EQ(form.view().windowCaption, "DST Information");
    EXPECT_EQ(form.view().instruction,
              "To search: Enter part of the place name then click the button.");
    // The title has 35 characters and its padded line break 4, hence 39.
    EXPECT_EQ(form.view().dstInfoText.substr(0, 39), u"TIME ZONES AND DAYLIGHT SAVING TIME \r\n ");
    EXPECT_TRUE(std::filesystem::exists(folder.file("dst.txt")));
    EXPECT_EQ(sounds, (std::vector<std::string>{"a.wav"}));

    form.searchTextChanged(u"tokyo");
    EXPECT_EQ(form.view().searchTooltip, "Search for 'TOKYO'");
    form.GoSeek();
    EXPECT_EQ(form.view().instruction, "To set clocks click the X button (top right corner).");

    EXPECT_FALSE(form.closeRequested());  // closes the panel, not the window
    EXPECT_FALSE(form.view().dstPanelShown);
    EXPECT_EQ(form.view().windowCaption, "Settings for Clock 3");
    // The right click had changed the hour without applying it; closing the panel drops that
    // change and shows the 4 from the settings.
    EXPECT_EQ(form.view().hourText, "+4");  // the stored value again
    EXPECT_EQ(sounds.size(), 2u);
    // With the panel gone, the same call now lets the window close.
    EXPECT_TRUE(form.closeRequested());

    // The search state lives with the window: opening again does not reset it.
    form.openDstPanel();
    // "tokyo" is still the current search text and its only match was found before the panel
    // closed, so this search continues and misses.
    form.GoSeek();
    EXPECT_EQ(form.view().instruction, "No further matches were found.");
}

}  // namespace
}  // namespace zarv
