// The real program, started from a fresh copy of its folder.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTest>

#include "core/settings_file.h"
#include "support/program_copy.h"
#include "support/temp_folder.h"

namespace zarv {
namespace {

class ProgramRun : public ::testing::Test {
protected:
    void SetUp() override { copyProgram(folder_); }
    void TearDown() override {
        for (auto* p : {&first_, &second_}) {
            p->kill();
            p->waitForFinished(5000);
        }
    }
    void start(QProcess& p) {
        QProcessEnvironment env = copiedProgramEnvironment(folder_);
        env.insert("QT_QPA_PLATFORM", "offscreen");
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
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFileInfo(settingsFile()).size() == qint64(kSettingsFileSize); }, 20000));
    EXPECT_EQ(first_.state(), QProcess::Running);

    start(second_);
    ASSERT_TRUE(second_.waitForFinished(10000));
    EXPECT_EQ(second_.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second_.exitCode(), 0);
    EXPECT_EQ(first_.state(), QProcess::Running);
}

}  // namespace
}  // namespace zarv
