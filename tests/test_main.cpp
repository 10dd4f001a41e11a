#include "platform/Settings.h"

#ifdef QUENNEL_WINDOW_TESTS
#include <QApplication>
#else
#include <QCoreApplication>
#endif
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Every test starts without a providers database, so that a window's marks,
// tool tips and finds don't change with the machine's own copy or with when
// its background read ends. A test that wants hints writes its own database
// and names it.
class NoProvidersDatabase : public ::testing::EmptyTestEventListener {
public:
    explicit NoProvidersDatabase(QString missing) : missing_(std::move(missing)) {}
    void OnTestStart(const ::testing::TestInfo&) override { ProgramSettings().setValue("providersPath", missing_); }

private:
    QString missing_;
};

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Settings (the recent tables) go to a test folder inside a temporary
    // home, never into the user's own.
    QTemporaryDir home;
    qputenv("HOME", home.path().toLocal8Bit());
    QStandardPaths::setTestModeEnabled(true);
#ifdef QUENNEL_WINDOW_TESTS
    QApplication app(argc, argv);
#else
    QCoreApplication app(argc, argv);
#endif
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(
        new NoProvidersDatabase(home.filePath(QStringLiteral("no-providers-database.xml"))));
    return RUN_ALL_TESTS();
}
