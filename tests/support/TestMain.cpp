// Shared main of every test executable: points HOME and the XDG folders at a fresh temporary
// directory before anything reads them, pins TZ, and runs the tests inside a QApplication on
// the offscreen platform.
#include "TestEnvironment.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    tavrin::test::isolateHome();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tavrin"));
    QApplication::setApplicationName(QStringLiteral("Tavrin"));
    return RUN_ALL_TESTS();
}
