/*
 * Pins down the helpers for replacing, trimming, shortening, folder paths, UTF-8 checking and
 * character classes by comparing their results with literal expectations. Replacement is checked
 * in two ways: against fixed results, and against a plain loop defined here that serves as the
 * model for the order of searches. The tests share no state, so they can run in any order. Table
 * rows carry a name where a failure would otherwise be hard to place.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <string>

namespace zarv {
namespace {

TEST(ReplaceText, ReplacesEveryOccurrenceAndSetsTheCount) {
    int count = -1;
    EXPECT_EQ(replaceText(u"a\r\nb\r\n", u"\r\n", u"\n", 1, count, Compare::Exact), u"a\nb\n");
    // The count is passed by reference and changed by the call: -1 comes back as the bound of
    // 10000, not as the two replacements made here.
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
    // Start positions count from 1 and the text before them stays in the result: with start 2 the
    // first "x" of "x-x-x" is skipped but kept, giving "x-y-y". A start past the end is no error
    // and returns the text as it was.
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
        // A fresh copy for each row, since the call can write to its count and the table is const.
        int count = c.count;
        EXPECT_EQ(replaceText(c.text, c.find, c.replacement, c.start, count, c.mode), c.result)
            << c.name;
    }
}

// The search goes back to the start position after each replacement, so "x" to "xx" always finds
// another "x". Only the bound that -1 stands for ends it.
TEST(ReplaceText, AReplacementHoldingTheFindTextStopsAtTheBound) {
    int count = -1;
    const std::u16string out = replaceText(u"x", u"x", u"xx", 1, count, Compare::Exact);
    EXPECT_EQ(out.size(), 10001u);  // 10000 replacements, each adding one character
}

TEST(ReplaceText, HandlesLongTexts) {
    std::u16string text;
    for (int i = 0; i < 4000; ++i) text += u"line12345\r\n";  // 44,000 characters
    // 4000 replacements stay below the bound of 10000, so every line end is converted and each
    // line shrinks from 11 characters to 10.
    int count = -1;
    const std::u16string out = replaceText(text, u"\r\n", u"\n", 1, count, Compare::Exact);
    EXPECT_EQ(out.size(), 40000u);
    EXPECT_EQ(out.find(u'\r'), std::u16string::npos);
}

TEST(TrimBlanks, RemovesSpacesAtBothEndsOnly) {
    EXPECT_EQ(trimBlanks("  a b  "), "a b");
    EXPECT_EQ(trimBlanks("   "), "");
    EXPECT_EQ(trimBlanks(""), "");
    EXPECT_EQ(trimBlanks("\tx"), "\tx");  // only blanks
}

TEST(FirstCharacters, CountsCharactersNotBytes) {
    EXPECT_EQ(firstCharacters("ABCDEF", 4), "ABCD");
    EXPECT_EQ(firstCharacters("AB", 4), "AB");
    // Two characters are three bytes here; a cut after two bytes would split the second character.
    EXPECT_EQ(firstCharacters("Z\u00fcrich", 2), "Z\u00fc");  // the two-byte u stays whole
    EXPECT_EQ(firstCharacters("\u20ac\u20ac\u20ac", 2), "\u20ac\u20ac");
    EXPECT_EQ(firstCharacters("abc", 0), "");
}

TEST(FolderPath, EndsWithExactlyOneSeparator) {
    // The root folder already is its own separator, so it must not become "//".
    EXPECT_EQ(withTrailingSeparator("/"), "/");
    EXPECT_EQ(withTrailingSeparator("/opt/zarv"), "/opt/zarv/");
    EXPECT_EQ(withTrailingSeparator("/opt/zarv/"), "/opt/zarv/");
}

}  // namespace
}  // namespace zarv

namespace zarv {
namespace {

// Every search starts again at `start`: a match made of the replacement and the text
// before it is found too. Compared with a literal restart-from-start loop.
std::u16string replaceRestartingAtStart(std::u16string text, const std::u16string& find,
                                        const std::u16string& replacement, std::size_t start,
                                        int count) {
    int n = 0;
    // Turns the 1-based start into an index, so start must be at least 1: 0 would wrap to the
    // largest size_t and find nothing. The count limit is what ends the loop when a replacement
    // contains the text searched for.
    for (std::size_t p = text.find(find, start - 1); p != std::u16string::npos && n < count;
         p = text.find(find, start - 1)) {
        text.replace(p, find.size(), replacement);
        ++n;
    }
    return text;
}

TEST(ReplaceText, MatchesARestartFromStartAfterEveryReplacement) {
    struct Case {
        std::u16string text, find, replacement;
        int start;
    };
    // Rows where a single left-to-right pass could give another result. "aaab" goes to "aab", "ab"
    // and then "b", three replacements from one original match. "xaabb" from position 2 goes to
    // "xab" and then "x".
    const Case cases[] = {
        {u"aab", u"ab", u"a", 1},          // "aab" -> "aa"; no new match
        {u"aaab", u"ab", u"b", 1},         // each replacement makes a new "ab" before it
        {u"xaabb", u"ab", u"", 2},         // removing "ab" joins "a" and "b" again
        {u"ab-ab-ab", u"ab", u"ba", 1},    // "ba" next to "a" before it makes "ab"?
        {u"%%%", u"%", u" \r\n ", 1},
        {u"\r\n\r\n\n", u"\r\n", u"\n", 1},
    };
    for (const auto& c : cases) {
        // Both sides get the same limit of 50. No row needs more than three replacements, so the
        // limit never decides the result.
        int count = 50;
        EXPECT_EQ(replaceText(c.text, c.find, c.replacement, c.start, count, Compare::Exact),
                  replaceRestartingAtStart(c.text, c.find, c.replacement,
                                           static_cast<std::size_t>(c.start), 50));
    }
}

// Each form of UTF-8 on either side of its edge: the shortest form of each length, the
// overlong form just below it, the surrogates and the top of Unicode.
TEST(ValidUtf8, EachEdgeOfTheEncoding) {
    struct Case {
        const char* name;
        std::string bytes;
        bool valid;
    };
    // Overlong forms decode to a value that fits a shorter form: C1 BF carries the bits of 7F,
    // which is one byte in ASCII. They must be refused, or one character would have several
    // spellings.
    const Case cases[] = {
        {"plain ASCII", "zarv/", true},
        {"U+0080, the shortest two-byte form", "\xC2\x80", true},
        {"U+007F written in two bytes", "\xC1\xBF", false},
        {"a slash written in two bytes", "\xC0\xAF", false},
        {"U+0800, the shortest three-byte form", "\xE0\xA0\x80", true},
        {"U+07FF written in three bytes", "\xE0\x9F\xBF", false},
        {"a slash written in three bytes", "\xE0\x80\xAF", false},
        {"U+D7FF, just below the surrogates", "\xED\x9F\xBF", true},
        {"U+D800, the first surrogate", "\xED\xA0\x80", false},
        {"U+DFFF, the last surrogate", "\xED\xBF\xBF", false},
        {"U+E000, just above the surrogates", "\xEE\x80\x80", true},
        {"U+FFFF", "\xEF\xBF\xBF", true},
        {"U+10000, the shortest four-byte form", "\xF0\x90\x80\x80", true},
        {"U+FFFF written in four bytes", "\xF0\x8F\xBF\xBF", false},
        {"a slash written in four bytes", "\xF0\x80\x80\xAF", false},
        {"U+10FFFF, the last code point", "\xF4\x8F\xBF\xBF", true},
        {"U+110000, past the last", "\xF4\x90\x80\x80", false},
        {"a lead byte past F4", "\xF5\x80\x80\x80", false},
        {"the euro sign", "\xE2\x82\xAC", true},
        {"the euro sign cut short", "\xE2\x82", false},
        {"a continuation byte that is not one", "\xE2\x28\xAC", false},
        {"a lone continuation byte", "\x80", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(validUtf8(c.bytes), c.valid);
        // The same bytes between ASCII letters must give the same answer. For the euro sign cut
        // short this changes the reason: alone the text ends too early, here "b" stands where a
        // continuation byte is due.
        EXPECT_EQ(validUtf8("a" + c.bytes + "b"), c.valid);
    }
}

TEST(CharacterClasses, Cases) {
    struct Case {
        char32_t c;
        bool digit, spaceOrTab, blankInLine, blankOrLineEnd;
    };
    // The two blank classes differ on purpose: a carriage return is in both, a line feed only
    // counts as a line end, and vertical tab and form feed are blank only within a line. The
    // no-break space and the Arabic-Indic zero belong to no class.
    const Case cases[] = {
        {U'0', true, false, false, false},       {U'9', true, false, false, false},
        {U'/', false, false, false, false},      {U':', false, false, false, false},
        {U' ', false, true, true, true},         {U'\t', false, true, true, true},
        {U'\r', false, false, true, true},       {U'\n', false, false, false, true},
        {U'\v', false, false, true, false},      {U'\f', false, false, true, false},
        {U'a', false, false, false, false},      {U'\u00A0', false, false, false, false},
        {U'\u0660', false, false, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isDigit(c.c), c.digit) << static_cast<unsigned>(c.c);
        EXPECT_EQ(isBlankOrLineEnd(c.c), c.blankOrLineEnd) << static_cast<unsigned>(c.c);
        // The char overloads are checked for ASCII alone, because a larger code point does not
        // survive the cast: U+0660 would become 0x60, another character. The spaceOrTab and
        // blankInLine columns are therefore not read for the last two rows.
        if (c.c < 0x80) {
            const char b = static_cast<char>(c.c);
            EXPECT_EQ(isDigit(b), c.digit) << static_cast<unsigned>(c.c);
            EXPECT_EQ(isSpaceOrTab(b), c.spaceOrTab) << static_cast<unsigned>(c.c);
            EXPECT_EQ(isBlankInLine(b), c.blankInLine) << static_cast<unsigned>(c.c);
        }
    }
    // A byte of a longer UTF-8 character is never a digit or a blank.
    EXPECT_FALSE(isDigit(static_cast<char>(0xB0)));
    // A0 is the second byte of the no-break space in UTF-8 (C2 A0). Where char is signed, this
    // value is negative.
    EXPECT_FALSE(isBlankInLine(static_cast<char>(0xA0)));
}

}  // namespace
}  // namespace zarv
