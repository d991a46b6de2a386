#include "help/print_layout.h"

#include <gtest/gtest.h>

namespace zarv::help {
namespace {

std::u16string u(const std::string& s) {
    return std::u16string(s.begin(), s.end());
}

// "w01 w02 ... wNN": token k fills characters 4k-3..4k-1 and the blank after it is 4k.
std::string tokens(int from, int to) {
    std::string s;
    for (int k = from; k <= to; ++k) {
        if (!s.empty())
            s += ' ';
        s += 'w';
        s += char('0' + k / 10);
        s += char('0' + k % 10);
    }
    return s;
}

struct Case {
    const char* name;
    std::string text;
    std::vector<PrintLine> lines;
};

PrintLine line(const std::string& s, bool endsParagraph) {
    return {u(s), endsParagraph};
}

std::vector<Case> cases() {
    const std::string sep = "\r\n\r\n";
    const std::string x85(85, 'x');
    const std::string x86(86, 'x');
    return {
        {"short paragraphs are one line each with their breaks",
         sep + "First paragraph." + sep + "Second one.",
         {line("", true), line("First paragraph.", true), line("Second one.", false)}},
        {"a long paragraph breaks at the first blank at or after character 87",
         // Character 87 is the last of w22; the blank after it is character 88. The rest
         // " w23 ... w40" then meets a paragraph break before its next late blank.
         sep + tokens(1, 40) + sep + "Short last paragraph.",
         {line("", true), line(tokens(1, 22), false), line(tokens(23, 40), true),
          line("Short last paragraph.", false)}},
        {"a word across character 87 stays whole on the line",
         // Blank at 86 is too early; "longword" runs over 87 to the blank at 95.
         x85 + " longword tail words follow here and go on for a while longer than the rest",
         {line(x85 + " longword", false),
          line("tail words follow here and go on for a while longer than the rest", false)}},
        {"a blank exactly at character 87 ends the line before it",
         x86 + " second line of words",
         {line(x86, false), line("second line of words", false)}},
        {"the blank that starts the rest counts as its first character",
         // After the first cut the rest is " " + 86 y's + " z": its character 87 is the
         // last y, so the blank at 88 breaks it again.
         x86 + " " + std::string(86, 'y') + " z",
         {line(x86, false), line(std::string(86, 'y'), false), line("z", false)}},
        {"no blank late enough: the rest is one line however long",
         "a b " + std::string(100, 'q'),
         {line("a b " + std::string(100, 'q'), false)}},
        {"the not-available text",
         sep + sep + sep + "          TOPIC NOT AVAILABLE",
         {line("", true), line("", true), line("", true), line("TOPIC NOT AVAILABLE", false)}},
    };
}

TEST(PrintLayout, BreaksLinesByTheEightySeventhCharacterRule) {
    for (const Case& c : cases()) {
        SCOPED_TRACE(c.name);
        const std::vector<PrintLine> got = breakForPrinting(u(c.text));
        ASSERT_EQ(got.size(), c.lines.size());
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(std::string(got[i].text.begin(), got[i].text.end()),
                      std::string(c.lines[i].text.begin(), c.lines[i].text.end()))
                << "line " << i;
            EXPECT_EQ(got[i].endsParagraph, c.lines[i].endsParagraph) << "line " << i;
        }
    }
}

}  // namespace
}  // namespace zarv::help
