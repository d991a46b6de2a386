// The user's language: every text a window shows goes through tr(), which finds its
// translation among those the program loaded (platform/translations.h) and gives the
// English text, unchanged, where there is none. All of the program's texts share one
// translation context.
#pragma once

#include <QString>
#include <string>
#include <vector>

namespace zarv::forms {

inline constexpr const char* kTranslationContext = "zarv";

// `text` (UTF-8, marked with QT_TRANSLATE_NOOP("zarv", ...) or ZARV_TRANSLATE_NOOP where
// it is written) in the user's language; an empty text for nullptr.
QString tr(const char* text);
QString tr(const std::string& text);

// A line that logic may have composed with fillIn from one of `patterns`: translated
// whole where it is a marked text of its own, else as the first pattern whose English
// form it fits, with its parts (themselves translated the same way) put into the
// translated pattern. A line that fits nothing is shown as it is.
QString trComposed(const std::string& text, const std::vector<const char*>& patterns);

// A message of one or more paragraphs (parted by a blank line), each as trComposed.
QString trParagraphs(const std::string& text, const std::vector<const char*>& patterns);

}  // namespace zarv::forms
