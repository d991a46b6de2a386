// Marks a text that a window shows, in code that knows nothing of Qt, for the translation
// tools: lupdate reads ZARV_TRANSLATE_NOOP as it reads QT_TRANSLATE_NOOP (CMakeLists.txt
// tells it so). The program sees the text unchanged; the window that shows it looks up
// the translation (forms::tr).
#pragma once

#include <initializer_list>
#include <string>

#define ZARV_TRANSLATE_NOOP(context, text) text

namespace zarv {

// A text composed in logic from a marked pattern ("ZARV server %1") and its parts. The
// window finds the pattern again in the English result and shows the translated pattern
// with the same parts (forms::trComposed), so the pattern must be one of those the window
// is given.
inline std::string fillIn(const char* pattern, std::initializer_list<std::string> parts) {
    std::string out;
    for (const char* p = pattern; *p; ++p) {
        if (p[0] == '%' && p[1] >= '1' && p[1] <= '9' &&
            static_cast<std::size_t>(p[1] - '1') < parts.size()) {
            out += *(parts.begin() + (p[1] - '1'));
            ++p;
        } else {
            out += *p;
        }
    }
    return out;
}

}  // namespace zarv
