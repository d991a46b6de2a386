// The real program, started from a fresh copy of its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <filesystem>

#include "support/temp_folder.h"

namespace zarv {
namespace {

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override {
        namespace fs = std::filesystem;
        fs::create_directory(folder_.file("zarv"));
        fs::create_directory(folder_.file("tmp"));
        fs::permissions(folder_.file("tmp"), fs::perms::owner_all);
        fs::copy(ZARV_PROGRAM_DIR, folder_.file("zarv"), fs::copy_options::recursive);
    }
    void TearDown() override {
        for (auto* p : {&first_, &second_}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    void start(QProcess& p) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        // Its own lock, away from any copy the user runs.
        env.insert("TMPDIR", QString::fromStdString(folder_.file("tmp")));
        env.insert("XDG_RUNTIME_DIR", QString::fromStdString(folder_.file("tmp")));
        env.insert("ASAN_OPTIONS", "detect_leaks=0");
        p.setProcessEnvironment(env);
        p.start(QString::fromStdString(folder_.file("zarv/zarv")), {});
        ASSERT_TRUE(p.waitForStarted(10000));
    }
    QString settingsFile() const { return QString::fromStdString(folder_.file("zarv/zarv.ini")); }

    TempFolder folder_;
    QProcess first_, second_;
};

TEST_F(ProgramRun, FirstStartWritesSettingsAndASecondCopyEndsAtOnce) {
    start(first_);
    // QTRY_* only returns from a failing GoogleTest body; the wait must be asserted.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(settingsFile()).size() == 867; }, 20000));
    EXPECT_EQ(first_.state(), QProcess::Running);

    start(second_);
    ASSERT_TRUE(second_.waitForFinished(10000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zarv
