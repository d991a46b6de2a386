// Starting another program as a process of its own.
#pragma once

#include <string>

namespace zarv {

class ProcessStarter {
public:
    virtual ~ProcessStarter() = default;
    // Starts the program file `program` with no arguments in `workingFolder` and returns
    // as soon as it runs; it is not stopped when ZARV ends. False when no process could
    // be started (no such file, not executable).
    virtual bool start(const std::string& program, const std::string& workingFolder) = 0;
};

}  // namespace zarv
