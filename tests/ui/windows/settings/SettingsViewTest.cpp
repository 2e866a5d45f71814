#include "ui/windows/settings/SettingsView.h"

#include "model/SettableDateProvider.h"
#include "ui/windows/settings/CalendarConnectionCard.h"
#include "ui/windows/settings/JoiningCard.h"
#include "ui/windows/settings/SettingsRow.h"

#include "TestEnvironment.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

class RecordingWindows final : public WindowOpening {
public:
    QStringList opened;
    std::function<void()> onOpen;
    void open(const AppWindow& window) override {
        opened.append(window.identifier);
        if (onOpen)
            onOpen();
    }
};

// Answers the dialogs with what the test put in.
class ScriptedPicker final : public CalendarSourcePicking {
public:
    std::optional<QString> file;
    std::optional<QString> folder;
    std::optional<QString> subscription;
    std::optional<QString> pickCalendarFile(QWidget*) override { return file; }
    std::optional<QString> pickCalendarFolder(QWidget*) override { return folder; }
    std::optional<QString> askSubscriptionAddress(QWidget*) override { return subscription; }
};

ManualLessonEntry entry(const QString& name, Date start, int minutes = 30,
                        TeachingPlatform platform = TeachingPlatform::zoom) {
    return {QUuid::createUuid(), name, platform, start, minutes};
}

class SettingsViewTest : public testing::Test {
protected:
    void SetUp() override { view = makeView(); }

    std::unique_ptr<SettingsView> makeView() {
        return std::make_unique<SettingsView>(
            *settings, [this] { ++reloads; }, windows, board, picker, *clock);
    }
    QStringList storedNames() const {
        QStringList names;
        for (const ManualLessonEntry& stored : settings->manualLessons())
            names.append(stored.studentName);
        return names;
    }
    QString path() const { return dir.filePath(QStringLiteral("Tavrin.conf")); }

    QTemporaryDir dir{test::testHome() + QStringLiteral("/view-XXXXXX")};
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 8, 0));
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(path(), QSettings::IniFormat), nullptr);
    RecordingWindows windows;
    CalendarSourceStatusBoard board;
    ScriptedPicker picker;
    int reloads = 0;
    std::unique_ptr<SettingsView> view;
};

TEST_F(SettingsViewTest, theFormStartsEmptyOnlineHalfAnHourAheadThirtyMinutesLong) {
    EXPECT_TRUE(view->studentNameField()->text().isEmpty());
    EXPECT_EQ(view->studentNameField()->placeholderText(), QStringLiteral("Student name"));
    EXPECT_EQ(view->platformPicker()->currentText(), QStringLiteral("Online Lesson"));
    EXPECT_EQ(view->platformPicker()->count(), 5);
    EXPECT_EQ(Date::fromQDateTime(view->startPicker()->dateTime()), clock->now() + 1800);
    EXPECT_EQ(view->lengthPicker()->currentText(), QStringLiteral("30 min"));
    QStringList lengths;
    for (int i = 0; i < view->lengthPicker()->count(); ++i)
        lengths.append(view->lengthPicker()->itemText(i));
    EXPECT_EQ(lengths,
              (QStringList{"15 min", "20 min", "25 min", "30 min", "40 min", "45 min", "60 min"}));
    EXPECT_EQ(view->minimumSize(), QSize(580, 620));
}

TEST_F(SettingsViewTest, aNameOfSpacesKeepsAddDisabledAndANameIsStoredTrimmed) {
    view->studentNameField()->setText(QStringLiteral("   "));
    EXPECT_FALSE(view->addButton()->isEnabled());
    view->addManualLesson();
    EXPECT_TRUE(settings->manualLessons().isEmpty());
    EXPECT_EQ(reloads, 0);

    view->studentNameField()->setText(QStringLiteral("  Anna Li \n"));
    view->platformPicker()->setCurrentIndex(3);
    view->lengthPicker()->setCurrentIndex(5);
    ASSERT_TRUE(view->addButton()->isEnabled());
    view->addButton()->click();

    ASSERT_EQ(settings->manualLessons().size(), 1);
    const ManualLessonEntry added = settings->manualLessons().front();
    EXPECT_EQ(added.studentName, QStringLiteral("Anna Li"));
    EXPECT_EQ(added.platform, TeachingPlatform::zoom);
    EXPECT_EQ(added.durationMinutes, 45);
    EXPECT_EQ(added.startTime, clock->now() + 1800);
    EXPECT_FALSE(added.id.isNull());
    EXPECT_EQ(reloads, 1);
    // The name is cleared; platform, start and length stay for the next entry.
    EXPECT_TRUE(view->studentNameField()->text().isEmpty());
    EXPECT_EQ(view->platformPicker()->currentText(), QStringLiteral("Zoom"));
    EXPECT_EQ(view->lengthPicker()->currentText(), QStringLiteral("45 min"));
}

TEST_F(SettingsViewTest, aMeetingLinkIsStoredWithTheLessonAndOnlyASafeOneCanBeAdded) {
    EXPECT_EQ(view->meetingLinkField()->accessibleName(), QStringLiteral("Meeting link"));
    view->studentNameField()->setText(QStringLiteral("Anna"));
    for (const char* unsafe :
         {"javascript:alert(1)", "file:///etc/passwd", "https://user:secret@zoom.us/j/1", "zoom"}) {
        view->meetingLinkField()->setText(QString::fromUtf8(unsafe));
        EXPECT_FALSE(view->addButton()->isEnabled()) << unsafe;
        view->addManualLesson();
        EXPECT_TRUE(settings->manualLessons().isEmpty()) << unsafe;
    }

    view->meetingLinkField()->setText(QStringLiteral(" https://us02web.zoom.us/j/123 "));
    ASSERT_TRUE(view->addButton()->isEnabled());
    view->addButton()->click();
    ASSERT_EQ(settings->manualLessons().size(), 1);
    EXPECT_EQ(settings->manualLessons().front().joinURL,
              QStringLiteral("https://us02web.zoom.us/j/123"));
    EXPECT_TRUE(view->meetingLinkField()->text().isEmpty());

    // Without a link the lesson is stored without one.
    view->studentNameField()->setText(QStringLiteral("Ben"));
    view->addButton()->click();
    ASSERT_EQ(settings->manualLessons().size(), 2);
    EXPECT_TRUE(settings->manualLessons().back().joinURL.isEmpty());
}

TEST_F(SettingsViewTest, rowsShowTheEarliestFirstWhileTheStoredOrderStays) {
    EXPECT_FALSE(view->showsManualLessonDivider());
    EXPECT_TRUE(view->manualLessonRows().isEmpty());

    view->startPicker()->setDateTime(test::at(2026, 3, 2, 10, 0).toQDateTime());
    view->studentNameField()->setText(QStringLiteral("Ten"));
    view->addManualLesson();
    view->startPicker()->setDateTime(test::at(2026, 3, 2, 9, 0).toQDateTime());
    view->studentNameField()->setText(QStringLiteral("Nine"));
    view->addManualLesson();

    EXPECT_EQ(storedNames(), (QStringList{"Ten", "Nine"}));
    ASSERT_EQ(view->manualLessonRows().size(), 2);
    EXPECT_TRUE(view->manualLessonRows()[0]->accessibleName().startsWith("Nine, "));
    EXPECT_TRUE(view->manualLessonRows()[1]->accessibleName().startsWith("Ten, "));
    EXPECT_TRUE(view->showsManualLessonDivider());
    EXPECT_TRUE(SettingsView::manualLessonCaption(settings->manualLessons()[0])
                    .endsWith(QStringLiteral(" · 30 min · Online Lesson")));
}

TEST_F(SettingsViewTest, removeTakesOnlyThatEntryEvenBesideASameNameTwin) {
    const Date ten = test::at(2026, 3, 2, 10, 0);
    const ManualLessonEntry first = entry(QStringLiteral("Anna"), ten);
    const ManualLessonEntry twin = entry(QStringLiteral("Anna"), ten);
    const ManualLessonEntry other = entry(QStringLiteral("Ben"), ten + 3600);
    settings->setManualLessons({other, first, twin});
    ASSERT_EQ(view->manualLessonRows().size(), 3);

    view->removeManualLesson(twin.id);
    EXPECT_EQ(settings->manualLessons(), (QList<ManualLessonEntry>{other, first}));
    EXPECT_EQ(reloads, 1);

    // Through the row's own Remove button.
    QWidget* annaRow = view->manualLessonRows().front();
    annaRow->findChild<QPushButton*>()->click();
    EXPECT_EQ(settings->manualLessons(), QList<ManualLessonEntry>{other});

    settings->setManualLessons({});
    EXPECT_FALSE(view->showsManualLessonDivider());
}

TEST_F(SettingsViewTest, sevenAndAHalfSecondsShowsFiveAndChoosingTenStoresTen) {
    settings->setNotificationDuration(7.5);
    EXPECT_EQ(view->durationSelection(), NotificationDurationOption::fiveSeconds);
    EXPECT_EQ(view->durationPicker()->currentText(), QStringLiteral("5 seconds"));

    view->durationPicker()->setCurrentIndex(1);
    emit view->durationPicker()->activated(1);
    EXPECT_EQ(settings->notificationDuration(), 10.0);
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value("notificationDuration").toDouble(),
              10.0);
}

TEST_F(SettingsViewTest, controlsWriteStraightThroughAndFollowChangesMadeElsewhere) {
    view->soundToggle()->click();
    EXPECT_FALSE(settings->playsSound());
    settings->setPlaysSound(true);
    EXPECT_TRUE(view->soundToggle()->isChecked());

    QStringList positions;
    for (int i = 0; i < view->positionPicker()->count(); ++i)
        positions.append(view->positionPicker()->itemText(i));
    EXPECT_EQ(positions, (QStringList{"Center", "Top", "Bottom", "Top Left", "Top Right",
                                      "Bottom Left", "Bottom Right"}));
    view->positionPicker()->setCurrentIndex(4);
    emit view->positionPicker()->activated(4);
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::topRight);
    settings->setNotificationPosition(NotificationPosition::bottom);
    EXPECT_EQ(view->positionPicker()->currentText(), QStringLiteral("Bottom"));

    view->loginToggle()->click();
    EXPECT_EQ(settings->startAtLogin(), view->loginToggle()->isChecked());
    settings->setManualLessons({entry(QStringLiteral("Cleo"), clock->now())});
    EXPECT_EQ(view->manualLessonRows().size(), 1);
}

TEST_F(SettingsViewTest, quickStartOpensTheWelcomeAgainAfterItWasCompleted) {
    settings->setHasCompletedWelcome(true);
    bool completedWhenOpened = true;
    windows.onOpen = [&] { completedWhenOpened = settings->hasCompletedWelcome(); };
    view->openQuickStart();
    EXPECT_FALSE(settings->hasCompletedWelcome());
    EXPECT_FALSE(completedWhenOpened);
    view->openUserManual();
    EXPECT_EQ(windows.opened, (QStringList{"setup", "help"}));
}

TEST_F(SettingsViewTest, aReopenedViewStartsItsFormAfresh) {
    view->studentNameField()->setText(QStringLiteral("Half typed"));
    view->lengthPicker()->setCurrentIndex(0);
    clock->advance(600);
    view = makeView();
    EXPECT_TRUE(view->studentNameField()->text().isEmpty());
    EXPECT_EQ(view->lengthPicker()->currentText(), QStringLiteral("30 min"));
    EXPECT_EQ(Date::fromQDateTime(view->startPicker()->dateTime()), clock->now() + 1800);
}

// The "Joining Lessons" card: a picker of where meetings open and the staying reminder's switch,
// which write their settings and follow them when they change elsewhere.
TEST_F(SettingsViewTest, theMeetingsPickerWritesAndFollowsWhereMeetingsOpen) {
    auto* card = view->findChild<JoiningCard*>();
    ASSERT_NE(card, nullptr);
    QComboBox* picker = card->openingPicker();
    EXPECT_EQ(picker->accessibleName(), QStringLiteral("Open meetings in"));
    ASSERT_EQ(picker->count(), 2);
    EXPECT_EQ(picker->itemText(0), QStringLiteral("The app when installed"));
    EXPECT_EQ(picker->itemText(1), QStringLiteral("The browser"));
    EXPECT_EQ(picker->currentIndex(), 0);

    picker->setCurrentIndex(1);
    emit picker->activated(1);
    EXPECT_EQ(settings->openMeetingsIn(), MeetingOpening::browser);
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat).value("openMeetingsIn").toString(),
              QStringLiteral("browser"));

    settings->setOpenMeetingsIn(MeetingOpening::appWhenInstalled);
    EXPECT_EQ(picker->currentIndex(), 0);

    // "Keep reminding me until I join": off until the teacher turns it on.
    QCheckBox* staying = card->remindUntilJoinedToggle();
    EXPECT_FALSE(staying->isChecked());
    staying->click();
    EXPECT_TRUE(settings->remindsUntilJoined());
    settings->setRemindsUntilJoined(false);
    EXPECT_FALSE(staying->isChecked());
}

// The join shortcut's keys, typed as text: a key combination is stored, anything else is said
// to be none and leaves the setting alone, and what the desktop says of the keys is shown.
TEST_F(SettingsViewTest, theJoinShortcutIsTypedAndWhatTheDesktopSaysIsShown) {
    auto* card = view->findChild<JoiningCard*>();
    ASSERT_NE(card, nullptr);
    QLineEdit* field = card->shortcutField();
    EXPECT_EQ(field->accessibleName(), QStringLiteral("Join the next lesson"));
    EXPECT_EQ(field->text(), QStringLiteral("Ctrl+Alt+J"));
    const struct {
        const char* typed;
        const char* stored;
        bool noted;
    } cases[] = {
        {"Ctrl+Shift+K", "Ctrl+Shift+K", false},
        {"ctrl+alt+f5", "Ctrl+Alt+F5", false},
        {"Ctrl+Alt+J, Ctrl+K", "Ctrl+Alt+F5", true},
        {"Banana", "Ctrl+Alt+F5", true},
        {"", "", false},
    };
    for (const auto& c : cases) {
        field->setText(QString::fromUtf8(c.typed));
        emit field->editingFinished();
        EXPECT_EQ(settings->joinShortcut(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(!card->shortcutNote()->isHidden(), c.noted) << c.typed;
    }

    class NoShortcuts final : public GlobalShortcutRegistering {
    public:
        QString unavailableReason() const override { return QStringLiteral("no way here"); }
        Result setShortcut(const QString&, std::function<void()>) override { return {}; }
    };
    settings->setJoinShortcut(AppSettings::defaultJoinShortcut);
    JoinShortcut shortcut(std::make_unique<NoShortcuts>(), settings,
                          std::make_shared<DebugLogService>(dir.path()),
                          std::make_shared<SettableDateProvider>(clock->now()), [] {});
    view->followJoinShortcut(shortcut);
    EXPECT_FALSE(card->shortcutNote()->isHidden());
    EXPECT_EQ(card->shortcutNote()->text(),
              QStringLiteral("These keys do nothing here: no way here."));
}

} // namespace
} // namespace tavrin
