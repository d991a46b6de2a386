// How a help topic's text is broken into printed lines. Plain C++.
#pragma once

#include <string>
#include <vector>

namespace zarv::help {

// Lines are broken at the first blank at or after this character (counted from 1).
inline constexpr std::size_t kPrintLineBreakColumn = 87;

struct PrintLine {
    std::u16string text;  // leading blanks removed, no line-break characters
    // The line closes a paragraph: the empty line of the paragraph break follows it.
    bool endsParagraph = false;

    bool operator==(const PrintLine& o) const {
        return text == o.text && endsParagraph == o.endsParagraph;
    }
};

// Breaks the help text box's text `s` (paragraphs separated by CR LF CR LF) into the
// printed lines. While `s` holds a blank at or after character 87, a line ends at the
// first such blank, or earlier at a paragraph break; the blank stays at the start of the
// rest. What is left after that is printed as it stands, one line per paragraph, even
// when longer than 87 characters.
std::vector<PrintLine> breakForPrinting(std::u16string s);

}  // namespace zarv::help
