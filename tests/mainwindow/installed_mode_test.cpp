// The program as installed, on fake drivers: its sounds come from the data folder, and a
// run that has no settings file at all says so once and keeps its settings in memory.
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>
#include <filesystem>
#include <memory>

#include "core/settings_file.h"
#include "mainwindow/application.h"
#include "support/fake_platform.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

namespace fs = std::filesystem;

class InstalledMode : public ::testing::Test {
protected:
    void start(const std::string& writable) {
        app_ = std::make_unique<Application>(writable, fake_.platform());
        ClockWindowHooks& h = app_->window().hooks();
        h.openGettingStarted = [] {};
        h.alarmPending = [] { return false; };
        h.setAlarmPending = [](bool) {};
        h.stateChanged = [](bool) {};
    }
    QWidget* control(const char* name) { return app_->window().control(name); }

    TempFolder folder_;
    FakePlatform fake_;
    std::unique_ptr<Application> app_;
};

TEST_F(InstalledMode, SoundsComeFromTheDataFolderAndSettingsGoToTheConfigurationFolder) {
    const std::string config = folder_.file("config") + "/", data = folder_.file("data") + "/";
    fs::create_directory(config);
    start(config);
    app_->readShippedFilesFrom(data);
    app_->start();
    fake_.sound.played.clear();
    QTest::mouseClick(control("Option1"), Qt::LeftButton);  // floats, with b.wav
    ASSERT_FALSE(fake_.sound.played.empty());
    EXPECT_EQ(fake_.sound.played.front(), data + "b.wav");
    EXPECT_EQ(fs::file_size(config + "zarv.ini"), kSettingsFileSize);
    EXPECT_FALSE(fs::exists(data));
}

TEST_F(InstalledMode, WithoutASettingsFileItRunsOnStandardSettingsAndSaysSoOnce) {
    const std::string missing = folder_.file("config/zarv") + "/";
    start(missing);
    app_->runWithoutSettingsFile(QStringLiteral("ZARV could not make its settings folder X."));
    app_->start();
    EXPECT_EQ(app_->window().control<QLabel>("CCap")->text(), "WELCOME");  // a first start
    EXPECT_EQ(app_->settings().digitalColour, 0x0000FF00);
    app_->settings().clocks[kClockC].caption = "TOKYO";
    app_->window().applyAnalogueLayout();  // saves
    app_->window().close();                // saves
    ASSERT_EQ(fake_.messages.shown.size(), 1u);
    EXPECT_EQ(fake_.messages.shown[0].text, "ZARV could not make its settings folder X.");
    EXPECT_TRUE(fs::is_empty(folder_.path()));
}

}  // namespace
}  // namespace zarv
