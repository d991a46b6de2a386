// Starting another program as a process of its own.
#pragma once

#include <string>

#include "ports/process_starter.h"

namespace zarv {

class QtProcessStarter final : public ProcessStarter {
public:
    bool start(const std::string& program, const std::string& workingFolder) override;
};

}  // namespace zarv
