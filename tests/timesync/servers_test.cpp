/*
 * Checks how the addresses of time sources and update servers are built up and chosen.
 * builtInServers() gives the starting table, and applyServersText() lays the lines of a
 * servers.txt over a copy of it, noting refused lines in problems. loadServers() does the same
 * from a file in a given folder, refusing the whole file when its size, encoding or kind is wrong.
 * withSystemSources() then fills the slots from the computer's own server list, but only if no
 * source was named, and namedSlotFrom() picks the slot to ask. Tests that need a file write it
 * into a temporary folder of their own.
 */
#include "timesync/servers.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "support/temp_folder.h"

namespace zarv {
namespace {

// Asking for a slot that has no source, such as 6, gives an empty address and not an error.
TEST(Servers, BuiltInAddressesAreTheMakersPlaceholders) {
    const ServerAddresses a = builtInServers();
    EXPECT_EQ(a.sources.size(), 13u);
    EXPECT_EQ(a.source(4).address, "time4.zarv.example/cgi-bin/date");
    EXPECT_EQ(a.source(34).address, "time34.zarv.example/test-cgi-bin/date");
    EXPECT_FALSE(a.source(4).dateHeader);
    EXPECT_EQ(a.source(6).address, "");  // an empty slot
    EXPECT_EQ(a.update1, "update.zarv.example/");
    EXPECT_EQ(a.update2, "update2.zarv.example/");
    for (const auto& [slot, source] : a.sources)
        EXPECT_NE(source.address.find(".example/"), std::string::npos) << slot;
}

TEST(Servers, LinesOverrideTheBuiltInAddresses) {
    const ServerAddresses a = applyServersText(
        "# my servers\n"
        "\n"
        "source4 = time.example.org\n"
        "  source5=127.0.0.1:8080/my/date   # a page of its own\n"
        "source8 = date-header https://www.example.org/\n"
        "Source18 = https://secure.example.org\n"
        "update1 = 127.0.0.1:8080\n"
        "update2 = mirror.example.org/zarv/\r\n",
        builtInServers());
    EXPECT_EQ(a.source(4).address, "time.example.org/cgi-bin/date");
    EXPECT_EQ(a.source(5).address, "127.0.0.1:8080/my/date");
    EXPECT_EQ(a.source(8).address, "https://www.example.org/");
    EXPECT_TRUE(a.source(8).dateHeader);
    EXPECT_EQ(a.source(18).address, "https://secure.example.org/cgi-bin/date");
    EXPECT_EQ(a.update1, "127.0.0.1:8080/");
    EXPECT_EQ(a.update2, "mirror.example.org/zarv/");
    EXPECT_EQ(a.source(23).address, "time23.zarv.example/cgi-bin/date");  // untouched
}

TEST(Servers, BadLinesLeaveTheBuiltInValue) {
    const ServerAddresses builtIn = builtInServers();
    // Each line is paired with the reason expected for it. Ports 0 and 65536 lie just outside the
    // range 1 to 65535. A word that is nearly a keyword, such as date-head, is taken as part of
    // the address, so the blank after it is what gets reported.
    const std::pair<const char*, const char*> lines[] = {
        {"source6 = a.example.org", "no such name"},  // a slot without a source
        {"source35 = a.example.org", "no such name"},
        {"source04 = a.example.org", "no such name"},
        {"source = a.example.org", "no such name"},
        {"update3 = a.example.org", "no such name"},
        {"source4 a.example.org", "not \"name = address\""},
        {"source4 =", "no address"},
        {"source4 = a.example.org b", "a blank inside the address"},
        {"source4 = a b c", "a blank inside the address"},
        {"source4 = date-header", "no address after date-header"},
        {"source4 = ntp", "no address after ntp"},
        {"source4 = date-head a.org", "a blank inside the address"},
        {"update1 = a b", "a blank inside the address"},
        {"source4 = a.example\x01.org", "a control character"},
        {"source4 = a.example.org\x7f", "a control character"},
        {"source4 = ntp 127.0.0.1:0", "ntp needs host[:port]"},
        {"source4 = ntp 127.0.0.1:65536", "ntp needs host[:port]"},
        {"source4 = ntp http://a.example.org/", "ntp needs host[:port]"},
        {"# source4 = a.example.org", nullptr},  // a comment
    };
    for (const auto& [line, why] : lines) {
        SCOPED_TRACE(line);
        // The comment line in front puts the tested line second, so the reported number shows that
        // comment lines are counted too.
        const ServerAddresses a = applyServersText(std::string("# mine\n") + line, builtIn);
        EXPECT_EQ(a.source(4).address, builtIn.source(4).address);
        // Still 13: a refused name such as source6 or source35 must not add an entry to the table.
        EXPECT_EQ(a.sources.size(), 13u);
        EXPECT_EQ(a.update1, builtIn.update1);
        // A refused source line does not count as naming a source; otherwise one typing error
        // would keep the computer's own servers from being used.
        EXPECT_FALSE(a.sourcesNamed);
        if (why)
            EXPECT_EQ(a.problems, (std::vector<std::string>{std::string("servers.txt line 2: ") +
                                                            why}));
        else
            EXPECT_TRUE(a.problems.empty());
    }
}

TEST(Servers, TheProgramFolderFileIsRead) {
    TempFolder folder;
    EXPECT_EQ(loadServers(folder.path() + "/").update1, "update.zarv.example/");
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // loadServers() reads it.
    std::ofstream(folder.file("servers.txt")) << "update1 = 127.0.0.1:1234/\n";
    EXPECT_EQ(loadServers(folder.path() + "/").update1, "127.0.0.1:1234/");
}

TEST(Servers, NtpSources) {
    const ServerAddresses a = applyServersText(
        "source4 = ntp pool.ntp.org\n"
        "source5 = NTP 127.0.0.1:1123\n"
        "source8 = ntp\n"                // no address: ignored
        "source18 = ntp host:99999\n"    // no such port: ignored
        "source23 = ntp a.org b.org\n",  // two addresses: ignored
        builtInServers());
    // An ntp address is a host with an optional port, so the default /cgi-bin/date is not
    // appended.
    EXPECT_EQ(a.source(4).address, "pool.ntp.org");
    EXPECT_TRUE(a.source(4).ntp);
    EXPECT_FALSE(a.source(4).dateHeader);
    EXPECT_FALSE(a.source(4).placeholder);
    EXPECT_EQ(a.source(5).address, "127.0.0.1:1123");
    EXPECT_TRUE(a.source(5).ntp);
    for (int slot : {8, 18, 23}) {
        EXPECT_FALSE(a.source(slot).ntp) << slot;
        EXPECT_TRUE(a.source(slot).placeholder) << slot;
    }
    EXPECT_TRUE(a.sourcesNamed);
    // Naming only an update server leaves the time sources open to withSystemSources().
    EXPECT_FALSE(applyServersText("update1 = u.example.org\n", builtInServers()).sourcesNamed);
}

TEST(Servers, WithoutNamedSourcesEverySlotAsksThisComputersServers) {
    const ServerAddresses a = withSystemSources(
        builtInServers(), {"ntp1.example.net", "NTP1.example.net", "bad host", "127.0.0.1:1123"});
    EXPECT_TRUE(a.systemSources);
    // The first (the server the time service talks to now) first, the next after a failure.
    for (const TimeSourceSlot& s : kTimeSourceSlots) {
        SCOPED_TRACE(s.slot);
        EXPECT_EQ(a.source(s.slot).address, "ntp1.example.net");
        EXPECT_EQ(a.source(s.slot).alternates, (std::vector<std::string>{"127.0.0.1:1123"}));
        EXPECT_TRUE(a.source(s.slot).ntp);
        EXPECT_FALSE(a.source(s.slot).placeholder);
    }
    // A servers.txt that names a source keeps its own choice; no servers keep the
    // placeholders.
    const ServerAddresses named = withSystemSources(
        applyServersText("source4 = t.example.org\n", builtInServers()), {"ntp1.example.net"});
    EXPECT_FALSE(named.systemSources);
    // Slot 5 was not named, yet it is not filled either: a single named source turns the system
    // list off for all slots.
    EXPECT_FALSE(named.source(5).ntp);
    const ServerAddresses none = withSystemSources(builtInServers(), {});
    EXPECT_FALSE(none.systemSources);
    EXPECT_TRUE(none.source(4).placeholder);
}

TEST(Servers, AByteOrderMarkBeforeTheFirstLineIsSkipped) {
    TempFolder folder;
    // Left in place, the three bytes of the mark would become part of the first name, and update1
    // would not be recognised. Binary mode writes the bytes as given.
    std::ofstream(folder.file("servers.txt"), std::ios::binary)
        << "\xEF\xBB\xBFupdate1 = 127.0.0.1:4321/\r\nupdate2 = 127.0.0.1:4322/\r\n";
    const ServerAddresses a = loadServers(folder.path() + "/");
    EXPECT_EQ(a.update1, "127.0.0.1:4321/");
    EXPECT_EQ(a.update2, "127.0.0.1:4322/");
}

TEST(Servers, TheFileIsReadWholeOrRefusedWithItsName) {
    // An ntp line whose port would be cut short at the limit.
    std::string atLimit(kServersFileLimit, '#');
    // The leading newline ends the long comment made of # characters, so that this line is parsed
    // as an entry of its own.
    const std::string line = "\nsource4 = ntp 127.0.0.1:36001\n";
    atLimit.replace(atLimit.size() - line.size(), line.size(), line);
    std::string overLimit = atLimit;
    // The extra # only lengthens the opening comment, so the size is the one thing that differs
    // from the accepted text.
    overLimit.insert(0, "#");
    struct Row {
        const char* name;
        // Rows holding NUL bytes give their length explicitly, since a string built from a plain
        // literal would end at the first NUL.
        std::string bytes;
        const char* problem;  // none: read
    } rows[] = {
        {"64 KiB exactly", atLimit, nullptr},
        {"a byte more", overLimit, "servers.txt not read: over 64 KiB"},
        {"UTF-16, little-endian", std::string("\xFF\xFEs\0o\0", 6),
         "servers.txt not read: UTF-16"},
        {"UTF-16, big-endian", std::string("\xFE\xFF\0s\0o", 6),
         "servers.txt not read: UTF-16"},
        {"a NUL byte", std::string("source4 = ntp a.org\n\0", 21),
         "servers.txt not read: not UTF-8 text"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TempFolder folder;
        std::ofstream(folder.file("servers.txt"), std::ios::binary) << r.bytes;
        const ServerAddresses a = loadServers(folder.path() + "/");
        if (r.problem) {
            EXPECT_EQ(a.problems, (std::vector<std::string>{r.problem}));
            // The row with a NUL byte has a valid ntp line before it; slot 4 keeping its
            // placeholder shows that nothing is applied from a refused file.
            EXPECT_TRUE(a.source(4).placeholder);
            EXPECT_FALSE(a.sourcesNamed);
        } else {
            EXPECT_TRUE(a.problems.empty());
            EXPECT_EQ(a.source(4).address, "127.0.0.1:36001");
        }
    }
    // A pipe or a folder in its place is not opened.
    TempFolder folder;
    // Opening a pipe for reading normally blocks until a writer comes, so a loader that tried it
    // could hang here.
    ASSERT_EQ(mkfifo(folder.file("servers.txt").c_str(), 0600), 0);
    EXPECT_EQ(loadServers(folder.path() + "/").problems,
              (std::vector<std::string>{"servers.txt not read: not a plain file"}));
    // A second folder is needed because the pipe already holds the name servers.txt in the first.
    TempFolder other;
    ASSERT_EQ(mkdir(other.file("servers.txt").c_str(), 0700), 0);
    EXPECT_EQ(loadServers(other.path() + "/").problems,
              (std::vector<std::string>{"servers.txt not read: not a plain file"}));
}

TEST(Servers, APlaceholderSlotGivesWayToTheNextNamedOne) {
    const ServerAddresses a = applyServersText(
        "source4 = ntp a.example.org\nsource5 = ntp b.example.org\n", builtInServers());
    // Pairs of starting slot and expected slot. A named slot answers for itself; otherwise the
    // search goes upwards and wraps round, so 8 and 34 find nothing above them and come back to 4.
    // The start need not have a source: 3 and 6 work as well.
    const std::pair<int, int> rows[] = {{4, 4}, {5, 5}, {8, 4}, {34, 4}, {3, 4}, {6, 4}};
    for (const auto& [from, to] : rows)
        EXPECT_EQ(a.namedSlotFrom(from), to) << from;
    const ServerAddresses late =
        applyServersText("source30 = t.example.org\n", builtInServers());
    EXPECT_EQ(late.namedSlotFrom(4), 30);
    // Starting just above the only named slot goes once round the whole table.
    EXPECT_EQ(late.namedSlotFrom(31), 30);
    // Nothing named anywhere: the placeholders are asked.
    EXPECT_EQ(builtInServers().namedSlotFrom(8), 8);
}

}  // namespace
}  // namespace zarv
