// The user's language: every text a window shows goes through tr(), which finds its
// translation among those the program loaded (platform/translations.h) and gives the
// English text, unchanged, where there is none. All of the program's texts share one
// translation context.
#pragma once

#include <QString>
#include <string>

namespace zarv::forms {

inline constexpr const char* kTranslationContext = "zarv";

// `text` (UTF-8, marked with QT_TRANSLATE_NOOP("zarv", ...) or ZARV_TRANSLATE_NOOP where
// it is written) in the user's language; an empty text for nullptr.
QString tr(const char* text);
QString tr(const std::string& text);

}  // namespace zarv::forms
