// Text helpers shared by the windows.
#pragma once

#include <string>

namespace zarv {

enum class Compare { Exact = 0, IgnoreCase = 1 };

// Replaces occurrences of `find`, each search starting again at `start` (1-based), so a
// replacement that contains `find` is found again. `count` bounds the replacements;
// -1 means all and is changed to 10000 in the caller's variable.
std::u16string replaceText(std::u16string text, const std::u16string& find,
                           const std::u16string& replacement, int start, int& count,
                           Compare mode);

// 1-based position of `find` in `text` at or after `start`; 0 when absent.
std::size_t findText(const std::u16string& text, const std::u16string& find, std::size_t start,
                     Compare mode);

// The first `n` characters of UTF-8 text (a character may take several bytes).
std::string firstCharacters(const std::string& utf8, int n);

// `s` without the blanks (spaces) at its start and end.
std::string trimBlanks(const std::string& s);

// Whether `text` is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool validUtf8(const std::string& text);

// Appends the code point `c` to `out` in UTF-8.
void appendUtf8(std::string& out, char32_t c);

// A folder path with exactly one trailing separator.
std::string withTrailingSeparator(std::string folder);

// Character classes of the program's parsers, ASCII only, whatever the locale.
constexpr bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
constexpr bool isDigit(char32_t c) {
    return c >= U'0' && c <= U'9';
}
// The blanks around a typed value: space and tab.
constexpr bool isSpaceOrTab(char c) {
    return c == ' ' || c == '\t';
}
// The blanks between the words of one line of a configuration file: space, tab, carriage
// return, vertical tab, form feed (the line feed ends the line).
constexpr bool isBlankInLine(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}
// The blanks around a value read from a page: space, tab and the line ends.
constexpr bool isBlankOrLineEnd(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\r' || c == U'\n';
}

}  // namespace zarv
