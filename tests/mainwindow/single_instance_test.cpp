#include "mainwindow/single_instance.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>

#include "support/temp_folder.h"

namespace zarv {
namespace {

QString testKey() {
    return QStringLiteral("zarv-test-%1").arg(QCoreApplication::applicationPid());
}

// Sets an environment variable for one scope, or removes it with a null value.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const std::string* value)
        : name_(name), had_(qEnvironmentVariableIsSet(name)), old_(qgetenv(name)) {
        if (value) {
            qputenv(name, QByteArray::fromStdString(*value));
        } else {
            qunsetenv(name);
        }
    }
    ~ScopedEnvironment() {
        if (had_) {
            qputenv(name_, old_);
        } else {
            qunsetenv(name_);
        }
    }

private:
    const char* name_;
    bool had_;
    QByteArray old_;
};

TEST(SingleInstance, ASecondCopyHandsOverToTheFirst) {
    TempFolder runtime;
    ScopedEnvironment xdg("XDG_RUNTIME_DIR", &runtime.path());
    SingleInstance first(testKey());
    ASSERT_TRUE(first.claim());
    int activations = 0;
    first.onActivationRequest([&activations] { ++activations; });

    SingleInstance second(testKey());
    EXPECT_FALSE(second.claim());
    EXPECT_TRUE(QTest::qWaitFor([&activations] { return activations == 1; }, 5000));
}

// Each login has its own runtime folder; a copy started in one must not find the other's.
TEST(SingleInstance, TheLockLivesInTheUsersRuntimeFolder) {
    TempFolder tmp, loginA, loginB;
    ScopedEnvironment tmpdir("TMPDIR", &tmp.path());
    int activations = 0;
    std::unique_ptr<SingleInstance> first;
    {
        ScopedEnvironment xdg("XDG_RUNTIME_DIR", &loginA.path());
        first = std::make_unique<SingleInstance>(testKey());
        ASSERT_TRUE(first->claim());
        first->onActivationRequest([&activations] { ++activations; });
        EXPECT_TRUE(QFileInfo::exists(QDir(QString::fromStdString(loginA.path()))
                                          .filePath(testKey() + QStringLiteral(".lock"))));
    }
    {
        ScopedEnvironment xdg("XDG_RUNTIME_DIR", &loginB.path());
        SingleInstance other(testKey());
        EXPECT_TRUE(other.claim());
    }
    {
        ScopedEnvironment xdg("XDG_RUNTIME_DIR", nullptr);  // not set: the temporary folder
        SingleInstance other(testKey());
        EXPECT_TRUE(other.claim());
        EXPECT_TRUE(QFileInfo::exists(QDir(QString::fromStdString(tmp.path()))
                                          .filePath(testKey() + QStringLiteral(".lock"))));
    }
    QTest::qWait(100);
    EXPECT_EQ(activations, 0);
}

}  // namespace
}  // namespace zarv
