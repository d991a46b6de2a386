/*
 * Searches and replaces in UTF-16 text, and cuts, trims, checks and builds UTF-8 strings.
 * Positions in the UTF-16 half count from 1, so 0 is free to mean "not found"; replacing is a loop
 * over the search, which folds case one unit at a time when the match need not be exact. The UTF-8
 * functions work on bytes, and nothing here keeps state between calls.
 */
#include "core/text.h"

#include <algorithm>

namespace zarv {
namespace {

// Case folding for the characters the program's texts can hold (Windows-1252):
// ASCII, Latin-1 letters and the few letters of the 0x80..0x9F block.
char16_t foldCase(char16_t c) {
    if (c >= u'A' && c <= u'Z') return static_cast<char16_t>(c + 32);
    // 0xD7 is the multiplication sign; adding 32 would make it equal to the division sign 0xF7.
    if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<char16_t>(c + 32);
    switch (c) {
        case 0x0160: return 0x0161;  // S caron
        case 0x0152: return 0x0153;  // OE
        case 0x017D: return 0x017E;  // Z caron
        // The small letter lies in Latin-1 but its capital does not, so the +32 rule above cannot
        // pair them.
        case 0x0178: return 0x00FF;  // Y diaeresis
        default: return c;
    }
}

}  // namespace

std::size_t findText(const std::u16string& text, const std::u16string& find, std::size_t start,
                     Compare mode) {
    // Position 0, an empty search text and a start past the end all count as not found; an empty
    // `text` falls under the last, as start is at least 1.
    if (start < 1 || find.empty() || start > text.size()) return 0;
    const auto from = text.begin() + static_cast<std::ptrdiff_t>(start - 1);
    auto it = mode == Compare::Exact
                  ? std::search(from, text.end(), find.begin(), find.end())
                  : std::search(from, text.end(), find.begin(), find.end(),
                                [](char16_t a, char16_t b) { return foldCase(a) == foldCase(b); });
    return it == text.end() ? 0 : static_cast<std::size_t>(it - text.begin()) + 1;
}

// Returns the whole text, including what precedes `start`. When something matches, a `count` of -1
// is overwritten with 10000 in the caller's variable.
std::u16string replaceText(std::u16string text, const std::u16string& find,
                           const std::u16string& replacement, int start, int& count,
                           Compare mode) {
    const std::size_t from = start < 1 ? 1 : static_cast<std::size_t>(start);
    std::size_t p = findText(text, find, from, mode);
    if (p == 0) return text;
    // The limit also ends the loop when the replacement contains the search text: replacing "a"
    // with "aa" matches again at position 1 on every pass.
    if (count == -1) count = 10000;
    int n = 0;
    while (p != 0) {
        text.replace(p - 1, find.size(), replacement);
        if (++n >= count) break;
        // Searching again from `start` finds nothing before the last match that does not
        // overlap what was just inserted, so the search can resume there: same result,
        // without rescanning long texts from the top after every replacement.
        const std::size_t resume = p > find.size() ? p - (find.size() - 1) : 1;
        p = findText(text, find, std::max(from, resume), mode);
    }
    return text;
}

std::string firstCharacters(const std::string& utf8, int n) {
    std::size_t i = 0;
    for (int count = 0; i < utf8.size(); ++i) {
        // A character starts at every byte that is not a continuation byte (10xxxxxx).
        if ((static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80 && count++ == n) break;
    }
    return utf8.substr(0, i);
}

std::string trimBlanks(const std::string& s) {
    const auto first = s.find_first_not_of(' ');
    // Without this return, a string of blanks would pass npos to substr, which throws.
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string withTrailingSeparator(std::string folder) {
    // An empty folder becomes "/", the root, not the current folder.
    if (folder.empty() || folder.back() != '/') folder.push_back('/');
    return folder;
}

bool validUtf8(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto b = static_cast<unsigned char>(text[i]);
        std::size_t extra = 0;
        char32_t min = 0;
        if (b < 0x80) {
            ++i;
            continue;
        } else if (b >= 0xC2 && b <= 0xDF) {
            extra = 1;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            extra = 2;
            min = 0x800;
        } else if (b >= 0xF0 && b <= 0xF4) {
            extra = 3;
            min = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the text is refused before its missing bytes are read.
        if (i + extra >= text.size())
            return false;
        char32_t c = b & (extra == 1 ? 0x1F : extra == 2 ? 0x0F : 0x07);
        for (std::size_t k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80)
                return false;
            c = (c << 6) | (next & 0x3F);
        }
        // `min` refuses overlong forms: E0 80 80 decodes to 0, below 0x800. Surrogate halves are
        // refused too.
        if (c < min || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
            return false;
        i += extra + 1;
    }
    return true;
}

// `c` must already be a valid code point, since surrogates and values above 0x10FFFF are not
// checked. U+00E9 becomes C3 A9.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

}  // namespace zarv
