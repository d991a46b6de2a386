// The real program run by a test: a fresh copy of its folder, never the build tree, and
// its runtime files (the single-instance lock and socket) in a private folder of the test.
#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <filesystem>

#include "support/temp_folder.h"

namespace zarv {

// Copies the program folder to `folder`/zarv and makes `folder`/tmp for its runtime files.
inline void copyProgram(const TempFolder& folder) {
    namespace fs = std::filesystem;
    fs::create_directory(folder.file("zarv"));
    fs::create_directory(folder.file("tmp"));
    fs::permissions(folder.file("tmp"), fs::perms::owner_all);
    fs::copy(ZARV_PROGRAM_DIR, folder.file("zarv"), fs::copy_options::recursive);
}

// This process's environment with the program's runtime files in `folder`/tmp, away from
// any copy the user runs.
inline QProcessEnvironment copiedProgramEnvironment(const TempFolder& folder) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("TMPDIR", QString::fromStdString(folder.file("tmp")));
    env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder.file("tmp")));
    return env;
}

}  // namespace zarv
