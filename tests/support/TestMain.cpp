// Shared main of every test executable: points HOME and the XDG folders at a fresh temporary
// directory before anything reads them, pins TZ, and runs the tests inside a core application,
// or for the tests of widgets a QApplication on the offscreen platform.
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#if TAVRIN_TEST_WIDGETS
#include <QApplication>
using TestApplication = QApplication;
#else
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#endif

int main(int argc, char** argv) {
    tavrin::test::isolateHome();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    ::testing::InitGoogleTest(&argc, argv);
    TestApplication app(argc, argv);
    TestApplication::setOrganizationName(QStringLiteral("Tavrin"));
    TestApplication::setApplicationName(QStringLiteral("Tavrin"));
    return RUN_ALL_TESTS();
}
