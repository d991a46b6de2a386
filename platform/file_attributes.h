// File attributes the program sets on its own files.
#pragma once

#include <string>

#include "ports/file_attributes.h"

namespace zarv {

// Linux has no hidden attribute (a leading dot would rename the file), so this does
// nothing; the call stays so the settings and accessory files are treated alike.
class PosixFileAttributes final : public FileAttributes {
public:
    void setHiddenOnly(const std::string&) override {}
};

}  // namespace zarv
