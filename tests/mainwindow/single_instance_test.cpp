#include "mainwindow/single_instance.h"

#include <gtest/gtest.h>

#include <QTest>

namespace zarv {
namespace {

TEST(SingleInstance, ASecondCopyHandsOverToTheFirst) {
    const QString key = QStringLiteral("zarv-test-%1").arg(QCoreApplication::applicationPid());
    SingleInstance first(key);
    ASSERT_TRUE(first.claim());
    int activations = 0;
    first.onActivationRequest([&activations] { ++activations; });

    SingleInstance second(key);
    EXPECT_FALSE(second.claim());
    QTRY_COMPARE(activations, 1);
}

}  // namespace
}  // namespace zarv
