#include "core/text.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(ReplaceText, ReplacesEveryOccurrenceAndSetsTheCount) {
    int count = -1;
    EXPECT_EQ(replaceText(u"a\r\nb\r\n", u"\r\n", u"\n", 1, count, Compare::Exact), u"a\nb\n");
    EXPECT_EQ(count, 10000);
}

TEST(ReplaceText, Cases) {
    struct Case {
        const char* name;
        std::u16string text, find, replacement;
        int start, count;
        Compare mode;
        std::u16string result;
    };
    const Case cases[] = {
        {"count 1 replaces only the first", u"x-x-x", u"x", u"y", 1, 1, Compare::Exact, u"y-x-x"},
        {"search starts at start", u"x-x-x", u"x", u"y", 2, -1, Compare::Exact, u"x-y-y"},
        {"absent text is unchanged", u"abc", u"z", u"y", 1, -1, Compare::Exact, u"abc"},
        {"start past the end", u"abc", u"c", u"y", 9, -1, Compare::Exact, u"abc"},
        {"exact comparison minds case", u"Abc abc", u"abc", u"X", 1, -1, Compare::Exact,
         u"Abc X"},
        {"case-blind comparison", u"Abc aBC", u"abc", u"X", 1, -1, Compare::IgnoreCase, u"X X"},
        {"case-blind beyond ASCII", u"Z\u00DCRICH", u"\u00FC", u"ue", 1, -1, Compare::IgnoreCase,
         u"ZueRICH"},
        {"empty replacement deletes", u"a--b", u"-", u"", 1, -1, Compare::Exact, u"ab"},
    };
    for (const auto& c : cases) {
        int count = c.count;
        EXPECT_EQ(replaceText(c.text, c.find, c.replacement, c.start, count, c.mode), c.result)
            << c.name;
    }
}

TEST(ReplaceText, AReplacementHoldingTheFindTextStopsAtTheBound) {
    int count = -1;
    const std::u16string out = replaceText(u"x", u"x", u"xx", 1, count, Compare::Exact);
    EXPECT_EQ(out.size(), 10001u);  // 10000 replacements, each adding one character
}

TEST(ReplaceText, HandlesLongTexts) {
    std::u16string text;
    for (int i = 0; i < 4000; ++i) text += u"line12345\r\n";  // 44,000 characters
    int count = -1;
    const std::u16string out = replaceText(text, u"\r\n", u"\n", 1, count, Compare::Exact);
    EXPECT_EQ(out.size(), 40000u);
    EXPECT_EQ(out.find(u'\r'), std::u16string::npos);
}

TEST(FolderPath, EndsWithExactlyOneSeparator) {
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    EXPECT_EQ(withTrailingSeparator("/opt/zarv"), "/opt/zarv/");
    EXPECT_EQ(withTrailingSeparator("/opt/zarv/"), "/opt/zarv/");
}

}  // namespace
}  // namespace zarv
