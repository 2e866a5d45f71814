#include "monitoring/JoinShortcut.h"

#include "TestEnvironment.h"

#include "model/SettableDateProvider.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The desktop: records the keys it is given, refuses those it is told to, presses on demand.
class FakeDesktop final : public GlobalShortcutRegistering {
public:
    struct State {
        QString unavailable;
        QString refused;
        QStringList given;
        std::function<void()> pressed;
    };
    explicit FakeDesktop(std::shared_ptr<State> state)
        : state_(std::move(state)) {}
    QString unavailableReason() const override { return state_->unavailable; }
    Result setShortcut(const QString& keys, std::function<void()> pressed) override {
        state_->given.append(keys);
        state_->pressed = std::move(pressed);
        if (!keys.isEmpty() && keys == state_->refused)
            return std::unexpected(QStringLiteral("another application uses these keys"));
        return {};
    }

private:
    std::shared_ptr<State> state_;
};

class JoinShortcutTest : public ::testing::Test {
protected:
    std::unique_ptr<JoinShortcut> make() {
        return std::make_unique<JoinShortcut>(std::make_unique<FakeDesktop>(desktop), settings,
                                              logger, clock, [this] { ++joins; });
    }
    QStringList logLines() const {
        QStringList lines;
        for (const QString& line : logger->latestLines())
            lines << line.section(u' ', 1);
        return lines;
    }

    QTemporaryDir folder{test::testHome() + QStringLiteral("/shortcut-XXXXXX")};
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(folder.filePath("Tavrin.conf"), QSettings::IniFormat), nullptr);
    std::shared_ptr<DebugLogService> logger = std::make_shared<DebugLogService>(folder.path());
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 0));
    std::shared_ptr<FakeDesktop::State> desktop = std::make_shared<FakeDesktop::State>();
    int joins = 0;
};

TEST_F(JoinShortcutTest, takesTheSettingsKeysAgainAtEachChangeAndJoinsAtEachPress) {
    const auto shortcut = make();
    EXPECT_EQ(desktop->given, QStringList{"Ctrl+Alt+J"});
    EXPECT_TRUE(shortcut->problem().isEmpty());
    desktop->pressed();
    desktop->pressed();
    EXPECT_EQ(joins, 2);

    desktop->refused = QStringLiteral("Ctrl+Alt+K");
    int changes = 0;
    QObject::connect(shortcut.get(), &JoinShortcut::problemChanged, [&] { ++changes; });
    settings->setJoinShortcut(QStringLiteral("Ctrl+Alt+K"));
    EXPECT_EQ(shortcut->problem(), QStringLiteral("another application uses these keys"));
    settings->setJoinShortcut(QString());
    EXPECT_TRUE(shortcut->problem().isEmpty());
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(desktop->given, (QStringList{"Ctrl+Alt+J", "Ctrl+Alt+K", ""}));
    EXPECT_EQ(logLines(),
              (QStringList{"join shortcut ready keys=\"Ctrl+Alt+J\"", "join shortcut pressed",
                           "join shortcut pressed",
                           "join shortcut unavailable keys=\"Ctrl+Alt+K\" reason=\"another "
                           "application uses these keys\""}));
}

TEST_F(JoinShortcutTest, aDesktopWithoutShortcutsIsSaidSoAndGivenNoKeys) {
    desktop->unavailable = QStringLiteral("this desktop lets no application take one");
    const auto shortcut = make();
    EXPECT_EQ(shortcut->problem(), desktop->unavailable);
    EXPECT_TRUE(desktop->given.isEmpty());
    // No keys asked for: nothing to say.
    settings->setJoinShortcut(QString());
    EXPECT_TRUE(shortcut->problem().isEmpty());
}

} // namespace
} // namespace tavrin
