// The time servers this computer is already told to use: systemd-timesyncd's over D-Bus
// (a stand-in on a private bus), else the server and pool lines of chrony's or ntpd's
// configuration (files in a fixture folder).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/system_time_servers.h"
#include "support/private_bus.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

using Hosts = std::vector<std::string>;

// A folder standing for "/", with `files` (path under it, text) written into it.
std::string configRoot(const TempFolder& folder,
                       const std::vector<std::pair<std::string, std::string>>& files) {
    // Each path is taken relative to the root, so "etc/ntp.conf" lands in root/etc/ntp.conf of the
    // fixture folder. The parents come first because an output stream creates a file but not its
    // folders. The stream is a temporary: it closes at the end of its statement, so the text is on
    // disk before the code under test reads it.
    for (const auto& [path, text] : files) {
        const std::filesystem::path p = folder.file("root/" + path);
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p) << text;
    }
    // With an empty list the loop creates nothing, and the search still needs an existing, empty
    // root. If the folder is already there, the call does nothing.
    std::filesystem::create_directories(folder.file("root"));
    return folder.file("root");
}

TEST(TimeServers, ServerAndPoolLinesOfAConfiguration) {
    const Hosts hosts = ntpConfigServers(
        "# Welcome to the chrony configuration file.\n"
        "pool 2.debian.pool.ntp.org iburst maxsources 4\n"
        "server ntp1.example.net iburst prefer\n"
        "  server\t192.0.2.7\n"
        "! server commented.example.net\n"
        "; server commented2.example.net\n"
        "peer peer.example.net\n"
        "server 127.127.1.0          # ntpd's local clock driver\n"
        "fudge 127.127.1.0 stratum 10\n"
        "SERVER NTP1.EXAMPLE.NET\n"  // the same host again
        "server\n"
        "server [2001:db8::2]\n"  // brackets are kept: the address reads the same

        "restrict default nomodify\n"
        "server 2001:db8::1 iburst\n");
    // The hosts keep the order of their first appearance, and words after the host, such as
    // iburst, are dropped. Nothing comes from the commented lines, the peer line, the server line
    // without a host or the local clock driver at 127.127.1.0. The upper-case repeat of
    // ntp1.example.net is recognised without regard to case and left out.
    EXPECT_EQ(hosts, (Hosts{"2.debian.pool.ntp.org", "ntp1.example.net", "192.0.2.7",
                            "[2001:db8::2]", "2001:db8::1"}));
}

// A kept port is appended as host:port, wherever the option stands on the line. A bare IPv6
// address gains brackets first, since 2001:db8::5:5123 would read as one longer address. The
// largest port kept is 65535; with 0, 65536 or a word the host stays in the list without a suffix.
TEST(TimeServers, ChronysPortOptionIsKept) {
    const Hosts hosts = ntpConfigServers(
        "server 127.0.0.1 port 36001 iburst\n"
        "server ntp.example.net iburst port 1123\n"
        "server 2001:db8::5 port 5123\n"
        "server [2001:db8::6] port 6123\n"
        "server edge.example.net port 65535\n"
        "server zero.example.net port 0\n"  // not a port: the default stays
        "server big.example.net port 65536\n"  // likewise
        "server word.example.net port ntp\n");  // likewise
    EXPECT_EQ(hosts, (Hosts{"127.0.0.1:36001", "ntp.example.net:1123", "[2001:db8::5]:5123",
                            "[2001:db8::6]:6123", "edge.example.net:65535", "zero.example.net",
                            "big.example.net", "word.example.net"}));
}

// The first file that yields a host ends the search, and the lists of several files are not
// merged: in the first row ntpd's server is ignored. A chrony file without servers doesn't end it.
// The reported path is the one under "/", without the fixture folder.
TEST(TimeServers, ConfigFilesInTheirOrder) {
    struct Row {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        Hosts hosts;
        const char* from;
    } rows[] = {
        {"chrony's",
         {{"etc/chrony/chrony.conf", "pool pool.example.org iburst\n"},
          {"etc/ntp.conf", "server ntpd.example.org\n"}},
         {"pool.example.org"},
         "/etc/chrony/chrony.conf"},
        {"chrony's without servers, then ntpd's",
         {{"etc/chrony/chrony.conf", "driftfile /var/lib/chrony/drift\n"},
          {"etc/ntpsec/ntp.conf", "server ntpsec.example.org iburst\n"}},
         {"ntpsec.example.org"},
         "/etc/ntpsec/ntp.conf"},
        {"ntpd's",
         {{"etc/ntp.conf", "server a.example.org\nserver b.example.org\n"}},
         {"a.example.org", "b.example.org"},
         "/etc/ntp.conf"},
        {"none", {}, {}, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // A new folder for each row, so the files of an earlier row can't be found by a later one.
        TempFolder folder;
        SystemTimeServers::Options options;
        options.configRoot = configRoot(folder, r.files);
        // No socket exists at this path, so the bus can't be reached and the files must answer. It
        // also keeps the bus of the machine running the test out of the result.
        options.busAddress = QStringLiteral("unix:path=") +
                             QString::fromStdString(folder.file("no-bus"));  // nobody there
        const ConfiguredTimeServers found = SystemTimeServers(options).find();
        EXPECT_EQ(found.hosts, r.hosts);
        EXPECT_EQ(found.from, r.from);
    }
}

TEST(TimeServers, TimesyncdComesFirstWithItsCurrentServer) {
    OwnBus bus;
    ASSERT_FALSE(bus.address().isEmpty());
    // The four arguments are the server in use, then three groups, with commas between the hosts
    // of a group. The result follows this order with the groups split up; fallback2.example.org is
    // already first as the current server, so its second mention is dropped.
    ASSERT_TRUE(
        bus.serve(QStringLiteral(ZARV_FAKE_TIMESYNCD),
                  {QStringLiteral("fallback2.example.org"), QStringLiteral("link.example.org"),
                   QStringLiteral("system1.example.org,system2.example.org"),
                   QStringLiteral("fallback1.example.org,fallback2.example.org")}));
    TempFolder folder;
    SystemTimeServers::Options options;
    options.busAddress = bus.address();
    // A usable chrony file is present too, which shows that its pool is neither preferred nor
    // added once the bus has given servers.
    options.configRoot =
        configRoot(folder, {{"etc/chrony/chrony.conf", "pool chrony.example.org\n"}});
    const ConfiguredTimeServers found = SystemTimeServers(options).find();
    EXPECT_EQ(found.hosts,
              (Hosts{"fallback2.example.org", "link.example.org", "system1.example.org",
                     "system2.example.org", "fallback1.example.org"}));
    EXPECT_EQ(found.from, "systemd-timesyncd");
}

TEST(TimeServers, TimesyncdWithoutServersLeavesItToTheConfiguration) {
    OwnBus bus;
    // Here the service answers but names no server in any of the four places. Being reachable is
    // not enough to end the search.
    ASSERT_TRUE(bus.serve(
        QStringLiteral(ZARV_FAKE_TIMESYNCD),
        {QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-"), QStringLiteral("-")}));
    TempFolder folder;
    SystemTimeServers::Options options;
    options.busAddress = bus.address();
    options.configRoot = configRoot(folder, {{"etc/ntp.conf", "server ntpd.example.org\n"}});
    const ConfiguredTimeServers found = SystemTimeServers(options).find();
    EXPECT_EQ(found.hosts, (Hosts{"ntpd.example.org"}));
    EXPECT_EQ(found.from, "/etc/ntp.conf");
}

}  // namespace
}  // namespace zarv
