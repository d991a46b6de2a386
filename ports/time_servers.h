// The time servers this computer is already told to use, for AutoSet's default time
// sources. Plain C++; the real finder is in system_time_servers.h.
#pragma once

#include <string>
#include <vector>

namespace zarv {

struct ConfiguredTimeServers {
    std::vector<std::string> hosts;  // in the order to try, no repeats
    std::string from;                // where they were found, for the status list
};

class TimeServerFinder {
public:
    virtual ~TimeServerFinder() = default;
    virtual ConfiguredTimeServers find() = 0;
};

}  // namespace zarv
