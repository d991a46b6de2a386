// The real time server finder: systemd-timesyncd's servers over D-Bus
// (org.freedesktop.timesync1: the server it uses now, then the per-link, the configured
// and the fallback lists), else the "server" and "pool" lines of chrony's or ntpd's
// configuration file.
#pragma once

#include <QString>
#include <string>
#include <vector>

#include "ports/time_servers.h"

namespace zarv {

// The hosts of the "server" and "pool" lines of a chrony.conf or ntp.conf text, in order;
// "host:N" (or "[v6]:N") where chrony's "port N" option names the port.
// ntpd's local clock drivers (127.127.t.u) are not servers and are left out.
std::vector<std::string> ntpConfigServers(const std::string& text);

class SystemTimeServers final : public TimeServerFinder {
public:
    struct Options {
        QString busAddress;  // the bus that carries timesyncd; empty: system bus
        int timeoutMs = 1500;
        std::string configRoot = "/";  // the configuration files under it ("/etc/...")
    };
    SystemTimeServers();
    explicit SystemTimeServers(Options options);

    ConfiguredTimeServers find() override;
    // Each step alone.
    ConfiguredTimeServers fromTimesyncd();
    ConfiguredTimeServers fromConfigFiles();

private:
    Options options_;
};

}  // namespace zarv
