#include "help/print_layout.h"

namespace zarv::help {
namespace {

constexpr char16_t kBlank = u' ';
constexpr char16_t kCr = u'\r';
const std::u16string kBreak = u"\r\n\r\n";

std::u16string withoutLeadingBlanks(const std::u16string& s) {
    const std::size_t first = s.find_first_not_of(kBlank);
    return first == std::u16string::npos ? std::u16string() : s.substr(first);
}

// A line as it leaves the loop: the paragraph break (or a stray line break) at its end
// is the line's spacing, not its text.
PrintLine makeLine(const std::u16string& raw) {
    PrintLine line;
    std::u16string text = raw;
    if (text.size() >= kBreak.size() &&
        text.compare(text.size() - kBreak.size(), kBreak.size(), kBreak) == 0) {
        text.erase(text.size() - kBreak.size());
        line.endsParagraph = true;
    }
    std::u16string clean;
    for (char16_t c : text)
        if (c != u'\r' && c != u'\n')
            clean += c;
    line.text = withoutLeadingBlanks(clean);
    return line;
}

}  // namespace

std::vector<PrintLine> breakForPrinting(std::u16string s) {
    std::vector<PrintLine> lines;
    const std::size_t from = kPrintLineBreakColumn - 1;  // 0-based index of character 87
    while (s.size() >= kPrintLineBreakColumn) {
        const std::size_t b = s.find(kBlank, from);
        if (b == std::u16string::npos)
            break;
        const std::size_t cr = s.find(kCr);
        std::size_t cut;
        if (cr < b) {
            // The line runs to the end of the paragraph break that starts at the CR.
            cut = std::min(cr + kBreak.size(), s.size());
        } else {
            cut = b;  // the rest starts with the blank
        }
        lines.push_back(makeLine(s.substr(0, cut)));
        s.erase(0, cut);
    }
    // The rest, one line per paragraph.
    std::size_t start = 0;
    for (;;) {
        const std::size_t brk = s.find(kBreak, start);
        if (brk == std::u16string::npos) {
            lines.push_back(makeLine(s.substr(start)));
            break;
        }
        lines.push_back(makeLine(s.substr(start, brk + kBreak.size() - start)));
        start = brk + kBreak.size();
    }
    return lines;
}

}  // namespace zarv::help
