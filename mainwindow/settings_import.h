// Taking over the settings of a portable program folder: `zarv --import-settings PATH`
// copies that folder's zarv.ini into the folder the program now keeps its settings in
// (the user's configuration folder, once the program is installed). Plain C++.
#pragma once

#include <string>

namespace zarv {

struct SettingsImport {
    bool done = false;
    // One or two sentences for the user: what was taken over, or why nothing was.
    std::string message;
};

// Copies the settings file `from` (a zarv.ini, or a folder holding one) to `intoFolder`
// (with or without a trailing separator) as zarv.ini. Only a whole, undamaged settings
// file is taken over; the settings already there are kept beside it as
// zarv.ini.before-import. Nothing changes when it fails.
SettingsImport importSettings(const std::string& from, const std::string& intoFolder);

}  // namespace zarv
