// The tray icon's tip: the clock window's caption as the icon's fixed 64-character
// record holds it.
#pragma once

#include <string>

namespace zarv {

// Room for the tip's characters: the record's 64 less the terminating one.
constexpr std::size_t kTrayTipMaxCharacters = 63;

// The tip shown for `caption` (UTF-8): cut at a NUL character and after 63 characters.
// Names of days and months in the user's language pass through unchanged.
std::string trayTip(const std::string& caption);

}  // namespace zarv
