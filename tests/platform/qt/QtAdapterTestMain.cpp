#include <QCoreApplication>
#include <gtest/gtest.h>

// The adapters need a Qt application on the test thread; no window system is involved.
int main(int argc, char** argv) {
    QCoreApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
