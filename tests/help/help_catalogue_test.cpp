#include "help/help_catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "core/version.h"
#include "help/expected_topics.h"

namespace zarv::help {
namespace {

const std::string kSep = "\r\n\r\n";

std::vector<std::string> split(const std::string& text, const std::string& by) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(by, start);
        parts.push_back(text.substr(start, at - start));
        if (at == std::string::npos)
            return parts;
        start = at + by.size();
    }
}

TEST(HelpCatalogue, TopicListIsTheThirtyThreeKeysInAlphabeticalOrderIgnoringCase) {
    EXPECT_EQ(topicListKeys(), expected::kListedKeys);
    EXPECT_EQ(topicListKeys().size(), 33u);
}

TEST(HelpCatalogue, GettingStartedIsAKeyButNotInTheList) {
    ASSERT_NE(findTopic("ZARV 2000 - Getting Started"), nullptr);
    for (const std::string& key : topicListKeys())
        EXPECT_NE(key, "ZARV 2000 - Getting Started");
}

TEST(HelpCatalogue, TheOverviewNamesTheVersionTheProgramReports) {
    const std::string text = topicText("Overview of ZARV 2000");
    EXPECT_NE(text.find(std::string("version ") + kProgramVersion + ","), std::string::npos)
        << text;
    EXPECT_EQ(text.find("7.2"), std::string::npos);
}

TEST(HelpCatalogue, TheSchedulerTopicNamesTheWindowByTheTitleItShows) {
    const std::string text = topicText("Auto Scheduling");
    EXPECT_NE(text.find("titled 'ZARV Updates'"), std::string::npos) << text;
    EXPECT_EQ(text.find("opens the 'Set Local System Time' window"), std::string::npos);
}

TEST(HelpCatalogue, AnAliasShowsItsTargetsText) {
    for (const auto& a : expected::kAliases) {
        SCOPED_TRACE(a.key);
        const Topic* t = findTopic(a.key);
        ASSERT_NE(t, nullptr);
        ASSERT_NE(t->aliasOf, nullptr);
        EXPECT_EQ(std::string(t->aliasOf), a.target);
        EXPECT_EQ(helpBoxText(a.key), helpBoxText(a.target));
        EXPECT_GT(topicText(a.key).size(), 100u);
    }
}

TEST(HelpCatalogue, OnlyTheListedAliasesBorrowText) {
    std::set<std::string> aliasKeys;
    for (const auto& a : expected::kAliases)
        aliasKeys.insert(a.key);
    for (const Topic& t : catalogue()) {
        SCOPED_TRACE(t.key);
        EXPECT_EQ(t.aliasOf != nullptr, aliasKeys.count(t.key) == 1);
        if (t.aliasOf) {
            EXPECT_TRUE(t.paragraphs.empty());
        }
    }
}

TEST(HelpCatalogue, KeysAreMatchedExactlyWithCase) {
    EXPECT_NE(findTopic("Alarm Clock"), nullptr);
    EXPECT_EQ(findTopic("alarm clock"), nullptr);
    EXPECT_EQ(findTopic("Alarm Clock "), nullptr);
    EXPECT_EQ(findTopic(""), nullptr);
}

TEST(HelpCatalogue, UnknownKeyGetsTheNotAvailableTextAfterSixEmptyLines) {
    const std::string expectedText = "\r\n\r\n\r\n\r\n\r\n\r\n          TOPIC NOT AVAILABLE";
    for (const char* key : {"No Such Topic", "", "alarm clock", "Daylight Saving Time"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(helpBoxText(key), expectedText);
        EXPECT_EQ(topicText(key), "");
    }
}

TEST(HelpCatalogue, TextBeforeAnyTopic) {
    EXPECT_EQ(noTopicText(), "\r\n\r\nPlease choose a help topic");
}

TEST(HelpCatalogue, EveryTopicBeginsAfterTwoEmptyLinesWithOneEmptyLineBetweenParagraphs) {
    for (const Topic& t : catalogue()) {
        SCOPED_TRACE(t.key);
        const std::string box = helpBoxText(t.key);
        ASSERT_EQ(box.substr(0, 4), kSep);
        EXPECT_NE(box[4], '\r');
        EXPECT_NE(box[4], ' ');
        EXPECT_EQ(box.find("\r\n\r\n\r"), std::string::npos);
        EXPECT_NE(box.back(), '\n');
        // Line breaks come only in whole paragraph breaks.
        std::size_t lineFeeds = 0, crs = 0;
        for (char c : box) {
            lineFeeds += c == '\n';
            crs += c == '\r';
        }
        EXPECT_EQ(lineFeeds, crs);
        for (const std::string& p : split(box.substr(4), kSep)) {
            ASSERT_GE(p.size(), 20u) << p;
            EXPECT_EQ(p.find('\n'), std::string::npos) << p;
            EXPECT_EQ(p.find('\r'), std::string::npos) << p;
            EXPECT_NE(p.front(), ' ') << p;
            EXPECT_NE(p.back(), ' ') << p;
            EXPECT_EQ(p.find("  "), std::string::npos) << p;
            const char last = p.back();
            EXPECT_TRUE(last == '.' || last == ')' || last == '\'' || last == ':') << p;
        }
    }
}

TEST(HelpCatalogue, EveryTopicHasTwoToTenParagraphsOfPlainText) {
    for (const Topic& t : catalogue()) {
        if (t.aliasOf)
            continue;
        SCOPED_TRACE(t.key);
        const std::size_t n = split(topicText(t.key), kSep).size();
        EXPECT_GE(n, 2u);
        EXPECT_LE(n, 10u);
        for (unsigned char c : topicText(t.key)) {
            const bool plain = (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n';
            EXPECT_TRUE(plain) << "character " << int(c);
        }
    }
}

// The closing paragraph of each topic, as the catalogue lists its references.
struct SeeAlsoCase {
    const char* key;
    const char* closing;  // nullptr: no "See also:" paragraph
};

const SeeAlsoCase kSeeAlso[] = {
    {"Adjusting the System Clock", "See also: 'AutoSet and Updates'."},
    {"Alarm Clock", nullptr},
    {"Auto Scheduling",
     "See also: 'AutoSet and Updates', 'Setting ZARV Preferences', 'Internet Connection', "
     "'ZARV TIMES Newsletter'."},
    {"AutoSet and Updates", "See also: 'Internet Connection'."},
    {"Calendar Features", nullptr},
    {"Changing the Clock Window", "See also: 'Clock Display Options', 'Calendar Features'."},
    {"Clock Captions", nullptr},
    {"Clock Display Options",
     "See also: 'Setting ZARV Preferences', 'Taskbar Options', 'Changing the Clock Window'."},
    {"Contact Information", nullptr},
    {"Daylight Map", "See also: 'Daylight Saving Time (DST)'."},
    {"Daylight Saving Time (DST)",
     "See also: 'Setting the Clocks', 'Setting Your Own Time Zone', 'DST Info File', "
     "'ZARV TIMES Newsletter'."},
    {"Display Problems", nullptr},
    {"DST Info File",
     "See also: 'Daylight Saving Time (DST)', 'Internet Connection', 'Contact Information', "
     "'AutoSet and Updates'."},
    {"Floating/Releasing ZARV", nullptr},
    {"Internet Connection", "See also: 'Setting ZARV Preferences'."},
    {"Minimizing the Clock Window", "See also: 'Taskbar Options'."},
    {"Overview of ZARV 2000", nullptr},
    {"Plug-in Accessories", "See also: 'Startup Options', 'Contact Information'."},
    {"Pop-up Menus", nullptr},
    {"Setting the GMT/UTC Clock", nullptr},
    {"Setting ZARV Preferences",
     "See also: 'Taskbar Options', 'Startup Options', 'Internet Connection', 'Auto "
     "Scheduling', 'Clock Display Options', 'Changing the Clock Window'."},
    {"Startup Options", "See also: 'Taskbar Options', 'Setting ZARV Preferences'."},
    {"System Requirements", "See also: 'Display Problems'."},
    {"Taskbar Options",
     "See also: 'Setting ZARV Preferences', 'Startup Options', 'Time Zone Settings'."},
    {"Time Zone Settings",
     "See also: 'Setting your Local Clock', 'Daylight Saving Time (DST)', 'DST Info File'."},
    {"Using ZARV Help", nullptr},
    {"ZARV TIMES Newsletter",
     "See also: 'DST Info File', 'Internet Connection', 'Setting ZARV Preferences'."},
};

TEST(HelpCatalogue, ClosingSeeAlsoParagraphNamesTheRelatedTopics) {
    std::size_t ownTexts = 0;
    for (const Topic& t : catalogue())
        ownTexts += t.aliasOf == nullptr;
    EXPECT_EQ(std::size(kSeeAlso), ownTexts);
    for (const SeeAlsoCase& c : kSeeAlso) {
        SCOPED_TRACE(c.key);
        const std::vector<std::string> paragraphs = split(topicText(c.key), kSep);
        ASSERT_FALSE(paragraphs.empty());
        if (c.closing) {
            EXPECT_EQ(paragraphs.back(), c.closing);
        } else {
            EXPECT_EQ(topicText(c.key).find("See also:"), std::string::npos);
        }
    }
}

TEST(HelpCatalogue, EveryTopicNamedInATextIsAKey) {
    // A name in single quotes followed by a closing parenthesis or the see-also list is a
    // reference a reader will look up in the list.
    for (const Topic& t : catalogue()) {
        if (t.aliasOf)
            continue;
        for (const char* key : t.seeAlso)
            EXPECT_NE(findTopic(key), nullptr) << key;
        const std::string text = topicText(t.key);
        std::size_t at = 0;
        while ((at = text.find("(see '", at)) != std::string::npos) {
            const std::size_t start = at + 6;
            const std::size_t end = text.find('\'', start);
            ASSERT_NE(end, std::string::npos);
            EXPECT_NE(findTopic(text.substr(start, end - start)), nullptr)
                << t.key << ": " << text.substr(start, end - start);
            at = end;
        }
    }
}

TEST(HelpCatalogue, KeysAskedForByOtherWindowsAllHaveText) {
    for (const char* key :
         {"Adjusting the System Clock", "Alarm Clock", "Auto Scheduling", "AutoSet and Updates",
          "Clock Display Options", "Daylight Map", "Daylight Saving Time (DST)", "DST Info File",
          "Internet Connection", "Setting Your Own Time Zone", "Startup Options", "Taskbar Options",
          "Time Zone Settings", "Using The AutoSet Function", "ZARV TIMES Newsletter",
          "ZARV 2000 - Getting Started"}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(helpBoxText(key).find("TOPIC NOT AVAILABLE"), std::string::npos);
        EXPECT_GT(topicText(key).size(), 200u);
    }
}

}  // namespace
}  // namespace zarv::help
