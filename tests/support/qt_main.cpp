// Test entry point for tests that need a QApplication.
#include <gmock/gmock.h>

#include <QApplication>

int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    // Listing the tests (CTest's discovery) needs no display.
    if (::testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", ZARV_QPA);
    qputenv("LC_ALL", "C");  // English day and month names whatever the machine's language
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
