// File attributes the program sets on its own files.
#pragma once

#include <string>

namespace zarv {

class FileAttributes {
public:
    virtual ~FileAttributes() = default;
    // Leaves only the hidden attribute set. Failures are ignored.
    virtual void setHiddenOnly(const std::string& path) = 0;
};

}  // namespace zarv
