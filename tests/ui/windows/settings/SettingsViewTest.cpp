#include "ui/windows/settings/SettingsView.h"

#include "model/SettableDateProvider.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "sources/CombinedLessonScheduleStore.h"
#include "sources/StaticLessonScheduleStore.h"
#include "ui/windows/settings/CalendarConnectionCard.h"
#include "ui/windows/settings/JoiningCard.h"
#include "ui/windows/settings/SettingsRow.h"

#include "TestEnvironment.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QWheelEvent>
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
    // The button of a manual lesson row with this accessible name.
    QPushButton* rowButton(const QString& accessibleName) const {
        for (QWidget* row : view->manualLessonRows()) {
            for (QPushButton* button : row->findChildren<QPushButton*>()) {
                if (button->accessibleName() == accessibleName)
                    return button;
            }
        }
        return nullptr;
    }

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

// What a control shows, to compare before and after the wheel.
QString shownValue(const QWidget* control) {
    if (const auto* box = qobject_cast<const QComboBox*>(control))
        return box->currentText();
    return static_cast<const QAbstractSpinBox*>(control)->text();
}

// A wheel turned over the middle of control, notches away from the teacher (negative: towards).
void turnWheel(QWidget* control, int notches) {
    const QPointF inside = QRectF(control->rect()).center();
    QWheelEvent wheel(inside, control->mapToGlobal(inside), QPoint(), QPoint(0, 120 * notches),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(control, &wheel);
}

class SettingsViewWheelTest : public SettingsViewTest {
protected:
    void SetUp() override {
        SettingsViewTest::SetUp();
        // Every reminder setting stored, so that the file holds what the wheel could change.
        settings->setNotificationPosition(NotificationPosition::top);
        settings->setNotificationDuration(5);
        settings->setPlaysSound(true);
        view->resize(600, 620);
        view->show();
        QCoreApplication::processEvents();
    }

    QList<QWidget*> wheelControls() const {
        QList<QWidget*> controls;
        for (QComboBox* box : view->findChildren<QComboBox*>())
            controls.append(box);
        for (QAbstractSpinBox* box : view->findChildren<QAbstractSpinBox*>())
            controls.append(box);
        return controls;
    }

    QByteArray storedBytes() const {
        QFile file(path());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    }
};

TEST_F(SettingsViewWheelTest, overAControlWithoutFocusScrollsThePageAndStoresNothing) {
    const QList<QWidget*> controls = wheelControls();
    // Platform, start and length of the form, popup position and notification duration at least.
    ASSERT_GE(controls.size(), 5);
    for (QWidget* control : controls) {
        EXPECT_EQ(control->focusPolicy(), Qt::StrongFocus);
    }
    const QByteArray before = storedBytes();
    QScrollBar* page = view->verticalScrollBar();
    ASSERT_GT(page->maximum(), 0) << "the page must be taller than the window";

    for (QWidget* control : controls) {
        SCOPED_TRACE(control->metaObject()->className());
        const QString shown = shownValue(control);
        page->setValue(page->maximum() / 2);
        const int scrolled = page->value();
        for (const int notches : {-2, 1, -1})
            turnWheel(control, notches);
        EXPECT_EQ(shownValue(control), shown);
        EXPECT_FALSE(control->hasFocus());
        EXPECT_NE(page->value(), scrolled);
    }
    EXPECT_EQ(storedBytes(), before);
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::top);
    EXPECT_EQ(settings->notificationDuration(), 5.0);
}

TEST_F(SettingsViewWheelTest, aFocusedControlStillTakesTheWheel) {
    QApplication::setActiveWindow(view.get());
    view->positionPicker()->setFocus();
    ASSERT_TRUE(view->positionPicker()->hasFocus());
    turnWheel(view->positionPicker(), -1);
    EXPECT_EQ(view->positionPicker()->currentText(), QStringLiteral("Bottom"));
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::bottom);
}

TEST_F(SettingsViewTest, editingALessonChangesItInPlaceKeepingItsIdAndSaysSo) {
    const Date ten = test::at(2026, 3, 2, 10, 0);
    const ManualLessonEntry ben = entry(QStringLiteral("Ben"), ten - 3600);
    ManualLessonEntry anna = entry(QStringLiteral("Anna"), ten, 30, TeachingPlatform::zoom);
    anna.joinURL = QStringLiteral("https://us02web.zoom.us/j/1");
    settings->setManualLessons({anna, ben});
    EXPECT_TRUE(view->confirmationText().isEmpty());
    EXPECT_FALSE(view->cancelEditButton()->isVisibleTo(view.get()));

    QPushButton* edit = rowButton(QStringLiteral("Edit Anna"));
    ASSERT_NE(edit, nullptr);
    edit->click();
    EXPECT_EQ(view->editedLesson(), anna.id);
    EXPECT_EQ(view->studentNameField()->text(), QStringLiteral("Anna"));
    EXPECT_EQ(view->platformPicker()->currentText(), QStringLiteral("Zoom"));
    EXPECT_EQ(Date::fromQDateTime(view->startPicker()->dateTime()), ten);
    EXPECT_EQ(view->lengthPicker()->currentText(), QStringLiteral("30 min"));
    EXPECT_EQ(view->meetingLinkField()->text(), anna.joinURL);
    EXPECT_EQ(view->addButton()->text(), QStringLiteral("Save Changes"));
    EXPECT_TRUE(view->cancelEditButton()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->confirmationText().startsWith(QStringLiteral("Editing Anna, ")));

    view->startPicker()->setDateTime(test::at(2026, 3, 2, 11, 0).toQDateTime());
    view->lengthPicker()->setCurrentIndex(view->lengthPicker()->findData(45));
    view->studentNameField()->setText(QStringLiteral("Anna Li"));
    view->addButton()->click();

    ASSERT_EQ(settings->manualLessons().size(), 2);
    const ManualLessonEntry changed = settings->manualLessons().front();
    EXPECT_EQ(changed.id, anna.id);
    EXPECT_EQ(changed.studentName, QStringLiteral("Anna Li"));
    EXPECT_EQ(changed.startTime, test::at(2026, 3, 2, 11, 0));
    EXPECT_EQ(changed.durationMinutes, 45);
    EXPECT_EQ(changed.joinURL, anna.joinURL);
    EXPECT_EQ(settings->manualLessons().back(), ben);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(view->confirmationText(),
              QStringLiteral("Changed Anna Li, ") + SettingsView::manualLessonCaption(changed));
    EXPECT_FALSE(view->editedLesson());
    EXPECT_EQ(view->addButton()->text(), QStringLiteral("Add Manual Lesson"));
    EXPECT_FALSE(view->cancelEditButton()->isVisibleTo(view.get()));
    EXPECT_TRUE(view->studentNameField()->text().isEmpty());

    // The next lesson is a new one again.
    view->studentNameField()->setText(QStringLiteral("Cleo"));
    view->addButton()->click();
    ASSERT_EQ(settings->manualLessons().size(), 3);
    EXPECT_NE(settings->manualLessons().back().id, anna.id);
    EXPECT_EQ(view->confirmationText(),
              QStringLiteral("Added Cleo, ") +
                  SettingsView::manualLessonCaption(settings->manualLessons().back()));
}

TEST_F(SettingsViewTest, aLengthThePickerLacksIsOfferedWhenEditingAndKept) {
    const ManualLessonEntry long50 = entry(QStringLiteral("Dora"), test::at(2026, 3, 2, 10, 0), 50);
    settings->setManualLessons({long50});
    view->editManualLesson(long50.id);
    EXPECT_EQ(view->lengthPicker()->currentText(), QStringLiteral("50 min"));
    EXPECT_EQ(view->lengthPicker()->itemText(view->lengthPicker()->currentIndex() - 1),
              QStringLiteral("45 min"));
    view->addManualLesson();
    EXPECT_EQ(settings->manualLessons(), QList<ManualLessonEntry>{long50});
}

TEST_F(SettingsViewTest, cancellingOrLosingTheEditedLessonLeavesEditing) {
    const ManualLessonEntry anna = entry(QStringLiteral("Anna"), test::at(2026, 3, 2, 10, 0));
    settings->setManualLessons({anna});
    view->editManualLesson(anna.id);
    view->studentNameField()->setText(QStringLiteral("Typed"));
    view->cancelEditButton()->click();
    EXPECT_FALSE(view->editedLesson());
    EXPECT_TRUE(view->studentNameField()->text().isEmpty());
    EXPECT_TRUE(view->confirmationText().isEmpty());
    EXPECT_EQ(settings->manualLessons(), QList<ManualLessonEntry>{anna});
    EXPECT_EQ(reloads, 0);

    // Removed (here through its row, or elsewhere) while edited: the form adds a new one.
    view->editManualLesson(anna.id);
    rowButton(QStringLiteral("Remove Anna"))->click();
    EXPECT_FALSE(view->editedLesson());
    EXPECT_EQ(view->addButton()->text(), QStringLiteral("Add Manual Lesson"));
    EXPECT_TRUE(view->confirmationText().startsWith(QStringLiteral("Removed Anna, ")));
    view->studentNameField()->setText(QStringLiteral("Anna"));
    view->addManualLesson();
    ASSERT_EQ(settings->manualLessons().size(), 1);
    EXPECT_NE(settings->manualLessons().front().id, anna.id);
}

// A lesson moved in the form is the same lesson at its new time: its banners and its backup
// notifications come at the new time, none at the old.
TEST_F(SettingsViewTest, theAlertsOfAnEditedLessonFollowItsNewTime) {
    const SimulatedEnvironment simulation(test::at(2026, 3, 2, 9, 50));
    QTemporaryDir logFolder;
    const auto schedule = std::make_shared<CombinedLessonScheduleStore>(
        std::make_shared<StaticLessonScheduleStore>(QList<Lesson>{}), settings, simulation.clock,
        QTimeZone::systemTimeZone());
    LessonMonitor driver(
        simulation.environment(schedule, std::make_shared<DebugLogService>(logFolder.path())));
    const ManualLessonEntry anna = entry(QStringLiteral("Anna"), test::at(2026, 3, 2, 10, 0));
    settings->setManualLessons({anna});
    QCoro::waitFor(driver.start());
    ASSERT_EQ(driver.lessons().size(), 1);
    const auto prepareTrigger = [&] {
        for (const NotificationRequest& request : simulation.notificationCenter->pending()) {
            if (request.identifier.contains(QStringLiteral("prepare")))
                return std::pair(request.trigger.hour, request.trigger.minute);
        }
        return std::pair(-1, -1);
    };
    EXPECT_EQ(prepareTrigger(), std::pair(9, 56));

    SettingsView form(
        *settings, [&] { QCoro::waitFor(driver.reloadLessons()); }, windows, board, picker,
        *simulation.clock);
    form.editManualLesson(anna.id);
    form.startPicker()->setDateTime(test::at(2026, 3, 2, 11, 0).toQDateTime());
    form.addManualLesson();

    ASSERT_EQ(driver.lessons().size(), 1);
    EXPECT_EQ(driver.lessons().front().id, anna.id);
    EXPECT_EQ(driver.lessons().front().startTime, test::at(2026, 3, 2, 11, 0));
    EXPECT_EQ(prepareTrigger(), std::pair(10, 56));
    simulation.tickAt(test::at(2026, 3, 2, 9, 56));
    EXPECT_TRUE(simulation.presenter->actions().isEmpty());
    simulation.tickAt(test::at(2026, 3, 2, 10, 56));
    ASSERT_EQ(simulation.presenter->actions().size(), 1);
    EXPECT_EQ(simulation.presenter->actions().front().state, LessonState::prepare);
    EXPECT_EQ(simulation.presenter->actions().front().nextLesson->id, anna.id);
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
        void setShortcut(const QString& keys, std::function<void()>, Settled settled) override {
            settled(keys.isEmpty() ? Result()
                                   : Result(std::unexpected(QStringLiteral("no way here"))));
        }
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
