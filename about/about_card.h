// What the About card says and where its web address leads, without a window.
#pragma once

#include <string>

#include "core/version.h"
#include "core/translatable.h"

namespace zarv {

inline constexpr const char* kAboutProductLine = ZARV_TRANSLATE_NOOP("zarv", "World Time Zone Clocks");
constexpr const char* kAboutVersion = kProgramVersion;
constexpr int kAboutCloseAfterMs = 6000;

// The web address line: the update server's page once that server is known (a base
// address longer than 10 characters), else the maker's site.
std::string aboutWebAddressText(const std::string& updateServerBase);

// The page a double-click on the web address opens.
std::string aboutSiteAddress();

}  // namespace zarv
