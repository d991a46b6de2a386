// The command line read before any window exists, and the check for a display.
#include "mainwindow/command_line.h"

#include <gtest/gtest.h>

namespace zarv {
namespace {

TEST(CommandLine, EachArgumentListGetsItsAction) {
    const struct {
        const char* name;
        std::vector<std::string> arguments;  // after the program's name
        CommandAction action;
        std::string platform;
    } cases[] = {
        {"nothing opens the window", {}, CommandAction::Run, ""},
        {"--help", {"--help"}, CommandAction::Help, ""},
        {"-h", {"-h"}, CommandAction::Help, ""},
        {"--version", {"--version"}, CommandAction::Version, ""},
        {"help wins over version", {"--version", "--help"}, CommandAction::Help, ""},
        {"help wins over the launcher",
         {"--install-desktop-entry", "--help"},
         CommandAction::Help,
         ""},
        {"install entry", {"--install-desktop-entry"}, CommandAction::LauncherEntry, ""},
        {"remove entry", {"--remove-desktop-entry"}, CommandAction::LauncherEntry, ""},
        {"both launcher options are the launcher's to refuse",
         {"--install-desktop-entry", "--remove-desktop-entry"},
         CommandAction::LauncherEntry,
         ""},
        {"Qt's platform", {"-platform", "xcb"}, CommandAction::Run, "xcb"},
        {"Qt's platform with two dashes", {"--platform", "wayland"}, CommandAction::Run, "wayland"},
        {"a session manager's restart", {"-session", "1234abcd"}, CommandAction::Run, ""},
        {"Qt's flags", {"-reverse", "-sync", "-nograb"}, CommandAction::Run, ""},
        {"Qt's style, both spellings",
         {"-style=fusion", "-style", "fusion"},
         CommandAction::Run,
         ""},
        {"a value that looks like ours is Qt's",
         {"-qwindowtitle", "--help"},
         CommandAction::Run,
         ""},
        {"taking over settings", {"--import-settings", "/media/usb/zarv"}, CommandAction::Run, ""},
        {"taking over settings, joined", {"--import-settings=/x"}, CommandAction::Run, ""},
        {"taking over settings from nowhere", {"--import-settings"}, CommandAction::Wrong, ""},
        {"taking over settings from an empty name", {"--import-settings="}, CommandAction::Wrong, ""},
        {"unknown long option", {"--bogus"}, CommandAction::Wrong, ""},
        {"unknown short option", {"-x"}, CommandAction::Wrong, ""},
        {"a file name", {"notes.txt"}, CommandAction::Wrong, ""},
        {"a lone dash", {"-"}, CommandAction::Wrong, ""},
        {"a wrong one spoils help", {"--help", "--bogus"}, CommandAction::Wrong, ""},
        {"an option whose value is missing", {"-platform"}, CommandAction::Wrong, ""},
        {"the option is not the value", {"--version=1"}, CommandAction::Wrong, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> arguments{"zarv"};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandLine line = readCommandLine(arguments);
        EXPECT_EQ(line.action, c.action);
        EXPECT_EQ(line.platform, c.platform);
        EXPECT_EQ(line.problem.empty(), c.action != CommandAction::Wrong) << line.problem;
    }
}

TEST(CommandLine, TheFolderToTakeSettingsFromIsKept) {
    EXPECT_EQ(readCommandLine({"zarv", "--import-settings", "/media/usb/zarv"}).importSettingsFrom,
              "/media/usb/zarv");
    EXPECT_EQ(readCommandLine({"zarv", "--import-settings=/a b/zarv.ini"}).importSettingsFrom,
              "/a b/zarv.ini");
    EXPECT_EQ(readCommandLine({"zarv"}).importSettingsFrom, "");
}

TEST(CommandLine, AWrongArgumentIsNamed) {
    EXPECT_EQ(readCommandLine({"zarv", "--colour"}).problem, "zarv: unknown option --colour.");
    EXPECT_EQ(readCommandLine({"zarv", "-display"}).problem,
              "zarv: option -display needs a value.");
    EXPECT_NE(readCommandLine({"zarv", "x.ini"}).problem.find("x.ini"), std::string::npos);
}

TEST(CommandLine, TheUsageNamesEveryOptionOfTheProgram) {
    const std::string usage = usageText();
    for (const char* option :
         {"--install-desktop-entry", "--remove-desktop-entry", "--import-settings", "--help",
          "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    EXPECT_EQ(usage.rfind("Usage: zarv", 0), 0u);
    ASSERT_FALSE(usage.empty());
    EXPECT_EQ(usage.back(), '\n');
}

TEST(CommandLine, ADisplayIsFoundForThePlatformQtWouldTry) {
    const struct {
        const char* name;
        DisplayEnvironment environment;
        bool missing;
    } cases[] = {
        {"nothing at all", {}, true},
        {"an X display", {"", ":0", false, "", false}, false},
        {"-display on the command line", {"", "", true, "", false}, false},
        {"X asked for, only Wayland there", {"xcb", "", false, "wayland-0", false}, true},
        {"Wayland asked for and there", {"wayland", "", false, "wayland-1", false}, false},
        {"Wayland found by its default socket", {"wayland", "", false, "", true}, false},
        {"Wayland asked for, only X there", {"wayland", ":0", false, "", false}, true},
        {"wayland-egl is Wayland", {"wayland-egl", "", false, "wayland-0", false}, false},
        {"a list: the second one works", {"wayland;xcb", ":1", false, "", false}, false},
        {"a list: none works", {"wayland;xcb", "", false, "", false}, true},
        {"options after the name", {"xcb:nomitshm", ":0", false, "", false}, false},
        {"offscreen needs no display", {"offscreen", "", false, "", false}, false},
        {"vnc needs no display", {"vnc:size=800x600", "", false, "", false}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = missingDisplayText(c.environment);
        EXPECT_EQ(!text.empty(), c.missing) << text;
        if (c.missing) {
            EXPECT_NE(text.find("graphical desktop"), std::string::npos);
            EXPECT_EQ(text.find('\n'), std::string::npos);
        }
    }
}

}  // namespace
}  // namespace zarv
