/*
 * Tests the shortcut that joins a lesson against a fake desktop, with real settings and a real log
 * in a temporary folder. JoinShortcut asks the desktop for the keys when it is made and again when
 * the setting changes; the answer comes back through a callback and ends up as a problem text and
 * a log line. The fake's state is shared with the test, which sets it up, presses the keys and
 * releases held answers.
 */
#include "monitoring/JoinShortcut.h"

#include "TestEnvironment.h"

#include "model/SettableDateProvider.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The desktop: records the keys it is given, refuses those it is told to (or any keys where it
// takes none), presses on demand; answers at once, or holds its answers when told to.
class FakeDesktop final : public GlobalShortcutRegistering {
public:
    // Lives outside the fake because JoinShortcut takes ownership of the fake itself; through the
    // shared pointer the test can still reach it.
    struct State {
        QString unavailable;
        QString refused;
        bool holdsAnswers = false;
        QStringList given;
        std::function<void()> pressed;
        QList<std::function<void()>> held;
    };
    explicit FakeDesktop(std::shared_ptr<State> state)
        : state_(std::move(state)) {}
    // Records the request and the press callback whatever the answer will be. Empty keys are
    // accepted even by a desktop that takes none, since they ask for nothing.
    void setShortcut(const QString& keys, std::function<void()> pressed, Settled settled) override {
        state_->given.append(keys);
        state_->pressed = std::move(pressed);
        Result answer;
        if (!keys.isEmpty() && !state_->unavailable.isEmpty())
            answer = std::unexpected(state_->unavailable);
        else if (!keys.isEmpty() && keys == state_->refused)
            answer = std::unexpected(QStringLiteral("another application uses these keys"));
        // The callback and the answer are captured by copy, because they must outlive this call
        // until the test runs the held entry.
        if (state_->holdsAnswers)
            state_->held.append([settled, answer] { settled(answer); });
        else
            settled(answer);
    }

private:
    std::shared_ptr<State> state_;
};

class JoinShortcutTest : public ::testing::Test {
protected:
    // What the desktop refuses or holds back must be set before this call when it concerns the
    // first keys, which are requested during construction.
    std::unique_ptr<JoinShortcut> make() {
        return std::make_unique<JoinShortcut>(std::make_unique<FakeDesktop>(desktop), settings,
                                              logger, clock, [this] { ++joins; });
    }
    QStringList logLines() const {
        QStringList lines;
        // Drops everything up to the first space of a line, so that the rest can be compared as
        // fixed text.
        for (const QString& line : logger->latestLines())
            lines << line.section(u' ', 1);
        return lines;
    }

    // Declared first because the settings and the logger below are built on its path, and members
    // are initialised in the order of declaration.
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
    // One change when the refusal sets the problem and one when clearing the keys removes it.
    EXPECT_EQ(changes, 2);
    // Clearing the setting reaches the desktop as empty keys, but leaves no line in the log.
    EXPECT_EQ(desktop->given, (QStringList{"Ctrl+Alt+J", "Ctrl+Alt+K", ""}));
    EXPECT_EQ(logLines(),
              (QStringList{"join shortcut ready keys=\"Ctrl+Alt+J\"", "join shortcut pressed",
                           "join shortcut pressed",
                           "join shortcut unavailable keys=\"Ctrl+Alt+K\" reason=\"another "
                           "application uses these keys\""}));
}

TEST_F(JoinShortcutTest, aDesktopWithoutShortcutsIsSaidSo) {
    desktop->unavailable = QStringLiteral("this desktop lets no application take one");
    const auto shortcut = make();
    EXPECT_EQ(shortcut->problem(), desktop->unavailable);
    // No keys asked for: nothing to say.
    settings->setJoinShortcut(QString());
    EXPECT_TRUE(shortcut->problem().isEmpty());
}

// A desktop asked over D-Bus answers later: nothing is said before its answer, and an answer
// for keys changed since says nothing of the keys in the setting.
TEST_F(JoinShortcutTest, aLateAnswerCountsOnlyForTheKeysStillInTheSetting) {
    desktop->holdsAnswers = true;
    desktop->refused = QStringLiteral("Ctrl+Alt+J");
    const auto shortcut = make();
    EXPECT_TRUE(shortcut->problem().isEmpty());
    settings->setJoinShortcut(QStringLiteral("Ctrl+Alt+K"));
    // One answer for the keys asked at construction and one for the change.
    ASSERT_EQ(desktop->held.size(), 2);
    // The answers arrive in reverse: first the acceptance of Ctrl+Alt+K, then the refusal of
    // Ctrl+Alt+J. The late refusal must neither set a problem nor be logged, as the setting has
    // moved on.
    desktop->held.at(1)();
    EXPECT_TRUE(shortcut->problem().isEmpty());
    desktop->held.at(0)();
    EXPECT_TRUE(shortcut->problem().isEmpty());
    EXPECT_EQ(logLines(), QStringList{"join shortcut ready keys=\"Ctrl+Alt+K\""});
}

} // namespace
} // namespace tavrin
