/*
 * Tests the calendar settings card and the subscription dialog against an INI file in a temporary
 * directory. The pickers are scripted: a test sets an answer, calls one of the card's add methods,
 * and then reads the rows, the stored list and the number of reloads. The outcome of a load comes
 * in through the status board in two steps, first the published statuses and then the lesson
 * counts. The rows draw on both sources, so a stored entry is listed before it is read, and a
 * published calendar is listed even if it is not stored.
 */
#include "ui/windows/settings/CalendarConnectionCard.h"

#include "model/SettableDateProvider.h"
#include "ui/common/SystemColors.h"
#include "ui/windows/settings/SettingsRow.h"
#include "ui/windows/settings/SubscriptionDialog.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// The test sets each answer beforehand, and an unset one stands for a cancelled dialog. An answer
// stays until it is changed, so a repeated call gets the same one.
class ScriptedPicker final : public CalendarSourcePicking {
public:
    std::optional<QString> file;
    std::optional<QString> folder;
    std::optional<QString> subscription;
    std::optional<QString> pickCalendarFile(QWidget*) override { return file; }
    std::optional<QString> pickCalendarFolder(QWidget*) override { return folder; }
    std::optional<QString> askSubscriptionAddress(QWidget*) override { return subscription; }
};

// Builds the status that a load leaves for one location. Pass no event count for a read that
// failed or is still going on. The name is derived from the location, and the lesson count is left
// alone, so tests that need others set them afterwards.
CalendarSourceStatus readStatus(const QString& location, CalendarSourceStatus::Kind kind,
                                std::optional<qsizetype> events, const QString& failure = {}) {
    CalendarSourceStatus status;
    status.location = location;
    status.kind = kind;
    status.name = CalendarSourceStatus::nameOf(location);
    status.eventCount = events;
    status.failure = failure;
    return status;
}

class CalendarConnectionCardTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Tavrin.conf")); }
    // Reads through a QSettings of its own, so a test sees what was stored and not what the card's
    // settings object holds.
    QStringList stored() const {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("calendarSources"))
            .toStringList();
    }
    // Asks the card for its rows each time, because a change can replace the row widgets. The
    // titles are in the order shown, which the grouping test relies on.
    QStringList rowTitles() const {
        QStringList titles;
        for (SettingsRow* row : card->calendarRows())
            titles.append(row->title());
        return titles;
    }
    // Replaces the whole file, for tests that need entries the card would not write itself. The
    // board is not touched, so statuses published earlier stay on it. Returns void because
    // ASSERT_TRUE needs that.
    void writeSettings(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        // Closing flushes the buffered text, so the settings opened next find it in the file.
        file.close();
        settings = std::make_shared<AppSettings>(
            std::make_shared<QSettings>(path(), QSettings::IniFormat), nullptr);
        // Comes after the new settings, since makeCard() hands the card a reference to the object
        // they point to.
        card = makeCard();
    }
    // Passes no CalDAV services, so the card has no button for adding an account; the list of
    // buttons in the first test counts on that.
    std::unique_ptr<CalendarConnectionCard> makeCard() {
        return std::make_unique<CalendarConnectionCard>(
            *settings, board, picker, [this] { ++reloads; }, clock);
    }

    // The order of the members matters: path() needs the directory before the settings are opened,
    // and the card comes last because it is built from the members above it.
    QTemporaryDir dir{test::testHome() + QStringLiteral("/card-XXXXXX")};
    SettableDateProvider clock{test::at(2026, 3, 2, 9, 30)};
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(path(), QSettings::IniFormat), nullptr);
    CalendarSourceStatusBoard board;
    ScriptedPicker picker;
    int reloads = 0;
    std::unique_ptr<CalendarConnectionCard> card = makeCard();
};

TEST_F(CalendarConnectionCardTest, withoutCalendarsOneRowSaysHowToAddOne) {
    // With no calendars the list is not empty: one row holds the hint, so a count of 1 does not
    // mean that a calendar is connected.
    ASSERT_EQ(card->calendarRows().size(), 1);
    EXPECT_EQ(card->calendarRows().front()->title(), QStringLiteral("No calendar connected yet"));
    QStringList buttons;
    // The buttons are found in the order of the object tree, so this comparison fixes their order
    // too, and last() below is the reload button.
    for (const QPushButton* button : card->findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList{"Add Calendar File…", "Add Calendar Folder…",
                                    "Add Subscription…", "Reload Today's Lessons"}));
    card->findChildren<QPushButton*>().last()->click();
    EXPECT_EQ(reloads, 1);
}

TEST_F(CalendarConnectionCardTest, addsAFileAFolderAndASubscriptionAndRemovesOne) {
    const QString folder = dir.filePath(QStringLiteral("lessons"));
    // The folder is created but the file is not; the file's entry is stored and listed all the
    // same.
    ASSERT_TRUE(QDir().mkpath(folder));
    picker.file = QStringLiteral("/home/teacher/school.ics");
    picker.folder = folder;
    picker.subscription = QStringLiteral("webcal://calendar.example.com/private-abc/basic.ics");
    card->addCalendarFile();
    card->addCalendarFolder();
    card->addSubscription();
    EXPECT_EQ(stored(), (QStringList{"/home/teacher/school.ics", folder,
                                     "webcal://calendar.example.com/private-abc/basic.ics"}));
    // Each of the three additions asks for one reload.
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(rowTitles(), (QStringList{"school.ics", "lessons", "calendar.example.com"}));
    // A private address shows only its host.
    EXPECT_EQ(card->calendarRows()[2]->detail(),
              QStringLiteral("Subscription · calendar.example.com"));
    EXPECT_EQ(card->calendarRows()[1]->detail(), QStringLiteral("Folder · ") + folder);
    EXPECT_EQ(card->calendarRows()[0]->note(), QStringLiteral("Not read yet"));

    // The row's button removes its entry. The others move up in the same order, and the reload
    // count goes from 3 to 4.
    card->calendarRows()[0]->findChild<QPushButton*>()->click();
    EXPECT_EQ(stored(),
              (QStringList{folder, "webcal://calendar.example.com/private-abc/basic.ics"}));
    EXPECT_EQ(reloads, 4);
    EXPECT_EQ(rowTitles(), (QStringList{"lessons", "calendar.example.com"}));

    // Cancelled dialogs add nothing.
    picker.file.reset();
    card->addCalendarFile();
    EXPECT_EQ(reloads, 4);
}

TEST_F(CalendarConnectionCardTest, aRefusedAddressStoresNothing) {
    // Plain http, a scheme of another kind, no scheme at all, and a scheme without a host.
    for (const char* address : {"http://example.com/cal.ics", "ftp://example.com/cal.ics",
                                "calendar.example.com/cal.ics", "https://"}) {
        EXPECT_TRUE(SubscriptionDialog::problemWith(QString::fromUtf8(address))) << address;
        picker.subscription = QString::fromUtf8(address);
        // The scripted picker returns the address without the dialog's check, so the card itself
        // has to refuse it.
        card->addSubscription();
    }
    // Asks for the key itself, because stored() gives an empty list both for a missing key and for
    // an empty one.
    EXPECT_FALSE(QSettings(path(), QSettings::IniFormat).contains("calendarSources"));
    EXPECT_EQ(reloads, 0);
    // Spaces around an address are no reason to refuse it, and webcal is accepted like https.
    EXPECT_FALSE(SubscriptionDialog::problemWith(QStringLiteral(" https://example.com/a.ics ")));
    EXPECT_FALSE(SubscriptionDialog::problemWith(QStringLiteral("webcal://example.com/a.ics")));
}

TEST_F(CalendarConnectionCardTest, theDialogRefusesOtherAddressesWithAMessageAndStaysOpen) {
    SubscriptionDialog dialog;
    dialog.show();
    EXPECT_FALSE(dialog.addButton()->isEnabled());
    dialog.field()->setText(QStringLiteral("http://example.com/cal.ics"));
    dialog.addButton()->click();
    EXPECT_TRUE(dialog.isVisible());
    // A QDialog has this result from the start, so together with the visible window it says that
    // the dialog has not been accepted.
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.message().contains(QStringLiteral("https://")))
        << dialog.message().toStdString();

    dialog.field()->setText(QStringLiteral("  webcal://example.com/cal.ics "));
    // Editing the field already clears the old message, before the next click.
    EXPECT_TRUE(dialog.message().isEmpty());
    dialog.addButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // The address comes back without the spaces that were typed around it.
    EXPECT_EQ(dialog.address(), QStringLiteral("webcal://example.com/cal.ics"));
}

TEST_F(CalendarConnectionCardTest, anEntryTheWindowDoesNotKnowIsKeptWhenItWrites) {
    // Keys under [General] are read by QSettings without a group name, and a value with commas is
    // read as a list whose entries lose the spaces before them.
    writeSettings("[General]\ncalendarSources=gopher://odd/place, /home/t/a.ics\n");
    picker.file = QStringLiteral("/home/t/b.ics");
    card->addCalendarFile();
    // Both calls rewrite the stored list. It goes from gopher, a.ics to gopher, a.ics, b.ics and
    // then to gopher, b.ics, so the unknown entry has to survive an addition and a removal.
    card->removeCalendar(QStringLiteral("/home/t/a.ics"));
    EXPECT_EQ(stored(), (QStringList{"gopher://odd/place", "/home/t/b.ics"}));
}

TEST_F(CalendarConnectionCardTest, eachRowTellsTheStateOfTheLastLoad) {
    using Kind = CalendarSourceStatus::Kind;
    // Three configured entries: a file that is read, a file that is missing and a subscription.
    writeSettings("[General]\ncalendarSources=/home/t/a.ics, /home/t/gone.ics, "
                  "https://cal.example.com/secret/x.ics\n");
    CalendarSourceStatus feed =
        readStatus(QStringLiteral("https://cal.example.com/secret/x.ics"), Kind::subscription, 12);
    feed.lastFetched = test::at(2026, 3, 2, 9, 5);
    // Not among the stored entries, so this calendar gets its row from the published status alone.
    // Its name is set by hand, as the one derived from the path would not be Personal.
    CalendarSourceStatus local =
        readStatus(QStringLiteral("/data/evolution/calendar/system/calendar.ics"), Kind::local, 0);
    local.name = QStringLiteral("Personal");
    board.publish({readStatus(QStringLiteral("/home/t/a.ics"), Kind::file, 5),
                   readStatus(QStringLiteral("/home/t/gone.ics"), Kind::file, std::nullopt,
                              QStringLiteral("file not found")),
                   feed, local});
    // Until the events are parsed only the reading is known.
    EXPECT_EQ(card->calendarRows()[0]->note(), QStringLiteral("Read"));
    // Counts are given by location. The local calendar is not among them, yet its row says below
    // that it has no lessons today.
    board.countLessons({{QStringLiteral("/home/t/a.ics"), 3},
                        {QStringLiteral("https://cal.example.com/secret/x.ics"), 1}});

    // Taken after the counts have arrived and kept to the end, where the first row is compared
    // with the one shown after another load.
    const QList<SettingsRow*> rows = card->calendarRows();
    ASSERT_EQ(rows.size(), 4);
    // Lessons are counted, not events.
    EXPECT_EQ(rows[0]->note(), QStringLiteral("3 lessons today"));
    // Why, in a sentence; the engine's reason stays in the log.
    EXPECT_EQ(rows[1]->note(), QStringLiteral("The file could not be found. It may have been "
                                              "moved, renamed or deleted."));
    // 12 events but 1 lesson, hence the singular. Only the beginning is compared, which leaves the
    // wording of the fetch time open.
    EXPECT_TRUE(rows[2]->note().startsWith(QStringLiteral("1 lesson today · fetched ")))
        << rows[2]->note().toStdString();
    EXPECT_EQ(rows[3]->title(), QStringLiteral("Personal"));
    EXPECT_EQ(rows[3]->detail(), QStringLiteral("Local calendar"));
    EXPECT_EQ(card->groupTitles(), (QStringList{"Added in Tavrin", "GNOME Calendar / Evolution"}));
    EXPECT_EQ(rows[3]->note(), QStringLiteral("No lessons today"));
    // Only configured entries can be removed; a local calendar belongs to its own app.
    EXPECT_EQ(rows[0]->findChildren<QPushButton*>().size(), 1);
    EXPECT_TRUE(rows[3]->findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(rows[1]->accessibleName().contains(QStringLiteral("could not be found")));
    // The next minute's load finds the same: the rows stay, and with them the keyboard focus.
    QList<CalendarSourceStatus> again = board.statuses();
    // A new load does not know its lessons until they are counted, so the old counts are taken out
    // before publishing.
    for (CalendarSourceStatus& status : again)
        status.lessonCount.reset();
    board.publish(again);
    board.countLessons({{QStringLiteral("/home/t/a.ics"), 3},
                        {QStringLiteral("https://cal.example.com/secret/x.ics"), 1}});
    // Compares the widgets and not their text: a rebuilt row could say the same and still have
    // lost the focus.
    EXPECT_EQ(card->calendarRows().front(), rows.front());
}

// Checks the wording through stateText() alone, which takes the status, the time and the switch as
// arguments, so no rows or published statuses are involved.
TEST_F(CalendarConnectionCardTest, statesInPlainWords) {
    using Kind = CalendarSourceStatus::Kind;
    const Date now = clock.now();
    // The base for the next two statuses, which are copies with one field changed each.
    CalendarSourceStatus feed =
        readStatus(QStringLiteral("https://calendar.google.com/x/basic.ics"), Kind::subscription,
                   std::nullopt);
    CalendarSourceStatus downloading = feed;
    downloading.downloading = true;
    CalendarSourceStatus unknownHost = feed;
    unknownHost.failure = QStringLiteral("host not found (Host calendar.google.com not found)");
    // The lambdas in the table change this one object and return a copy of it. The entries are
    // built in order, so each keeps its own count of 0, 1 or 3. The 4 events never appear in the
    // text.
    CalendarSourceStatus counted = readStatus(QStringLiteral("/a.ics"), Kind::file, 4);
    const struct {
        std::optional<CalendarSourceStatus> status;
        bool used;
        const char* text;
    } cases[] = {
        {std::nullopt, true, "Not read yet"},
        {downloading, true, "Downloading…"},
        {unknownHost, true,
         "The server calendar.google.com could not be found. Check the address and your "
         "connection."},
        {unknownHost, false, "Not used for lessons"},
        {[&] {
             counted.lessonCount = 0;
             return counted;
         }(),
         true, "No lessons today"},
        {[&] {
             counted.lessonCount = 1;
             return counted;
         }(),
         true, "1 lesson today"},
        {[&] {
             counted.lessonCount = 3;
             return counted;
         }(),
         true, "3 lessons today"},
    };
    // The unknown host appears twice: used for lessons it gives the explanation, switched off it
    // gives only "Not used for lessons", so the switch outranks a failure.
    for (const auto& each : cases)
        EXPECT_EQ(CalendarConnectionCard::stateText(each.status, now, each.used),
                  QString::fromUtf8(each.text))
            << each.text;
}

TEST_F(CalendarConnectionCardTest, aNewSubscriptionSaysItDownloads) {
    picker.subscription = QStringLiteral("https://calendar.example.com/private-abc/basic.ics");
    card->addSubscription();
    // No status has been published yet. A new subscription announces its download at once, where a
    // new file says "Not read yet".
    EXPECT_EQ(card->calendarRows().front()->note(), QStringLiteral("Downloading…"));
    CalendarSourceStatus downloading =
        readStatus(*picker.subscription, CalendarSourceStatus::Kind::subscription, std::nullopt);
    downloading.downloading = true;
    board.publish({downloading});
    EXPECT_EQ(card->calendarRows().front()->note(), QStringLiteral("Downloading…"));
    // Takes the last label of the row for its state, so this depends on the order in which the row
    // creates its labels.
    EXPECT_EQ(SystemColors::secondaryText(card->palette()),
              card->calendarRows().front()->findChildren<QLabel*>().last()->palette().color(
                  QPalette::WindowText));
}

// Calendars the desktop keeps (local ones, those of online accounts) are listed with their
// name, account and state, grouped by account; each can be switched off for lessons, and the
// switch is stored by location and kept while the calendar is away.
TEST_F(CalendarConnectionCardTest, calendarsOfAccountsAreGroupedAndCanBeSwitchedOff) {
    using Kind = CalendarSourceStatus::Kind;
    writeSettings("[General]\ncalendarSources=/home/t/school.ics\n");
    // Builds the status of a calendar kept by the desktop, with a location made of "evolution:"
    // and the uid. The one number serves as event count and lesson count; without it the status is
    // a read that timed out.
    const auto account = [](const char* uid, const char* name, const char* account,
                            const char* colour, Kind kind, std::optional<qsizetype> lessons) {
        CalendarSourceStatus status;
        status.location = QStringLiteral("evolution:") + QString::fromUtf8(uid);
        status.kind = kind;
        status.name = QString::fromUtf8(name);
        status.account = QString::fromUtf8(account);
        status.colour = QString::fromUtf8(colour);
        status.eventCount = lessons;
        status.lessonCount = lessons;
        if (!lessons)
            status.failure = QStringLiteral("timed out");
        return status;
    };
    CalendarSourceStatus school = readStatus(QStringLiteral("/home/t/school.ics"), Kind::file, 2);
    school.lessonCount = 2;
    // The two calendars of the first account are published with another account between them, so
    // the order of the rows shows whether they are brought together.
    board.publish(
        {school,
         account("work", "Lessons", "Google · anna@example.com", "#3366cc", Kind::evolution, 3),
         account("nc", "Tutoring", "Nextcloud · anna@cloud.example.org", "#00aa55", Kind::caldav,
                 std::nullopt),
         account("family", "Family", "Google · anna@example.com", "#cc3333", Kind::evolution, 1)});

    EXPECT_EQ(card->groupTitles(), (QStringList{"Added in Tavrin", "Google · anna@example.com",
                                                "Nextcloud · anna@cloud.example.org"}));
    // Grouped by account, with the accounts in the order they first appear: Family moves up beside
    // Lessons, ahead of Tutoring, which was published before it.
    EXPECT_EQ(rowTitles(), (QStringList{"school.ics", "Lessons", "Family", "Tutoring"}));
    const QList<SettingsRow*> rows = card->calendarRows();
    EXPECT_EQ(rows[1]->note(), QStringLiteral("3 lessons today"));
    // The account is the group's heading, not repeated in each row.
    EXPECT_EQ(rows[1]->detail(), QStringLiteral("Online account calendar"));
    EXPECT_EQ(rows[3]->detail(), QStringLiteral("CalDAV calendar"));
    EXPECT_EQ(rows[3]->note(), QStringLiteral("The server did not answer in time. Check your "
                                              "connection; Tavrin tries again later."))
        << rows[3]->note().toStdString();
    // Every calendar is used for lessons until switched off.
    for (const QString location :
         {"/home/t/school.ics", "evolution:work", "evolution:family", "evolution:nc"}) {
        // The calendar that timed out has its switch too, and it is on: a failed read does not
        // switch a calendar off.
        ASSERT_TRUE(card->useForLessonsSwitch(location)) << location.toStdString();
        EXPECT_TRUE(card->useForLessonsSwitch(location)->isChecked());
    }
    EXPECT_EQ(card->useForLessonsSwitch(QStringLiteral("evolution:family"))->accessibleName(),
              QStringLiteral("Use Family for lessons"));

    QCheckBox* family = card->useForLessonsSwitch(QStringLiteral("evolution:family"));
    // Needed because click() in code does not move the focus as a mouse or the keyboard would.
    family->setFocus();
    family->click();
    EXPECT_EQ(reloads, 1);
    // Only calendars switched off are stored, so one that is not in the list, such as a newly
    // found one, counts as used.
    EXPECT_EQ(QSettings(path(), QSettings::IniFormat)
                  .value(QStringLiteral("calendarsNotUsedForLessons"))
                  .toStringList(),
              QStringList{"evolution:family"});
    EXPECT_EQ(card->calendarRows()[2]->note(), QStringLiteral("Not used for lessons"));
    // Looked up again by location, because the rows are rebuilt after the click and the pointer
    // above may no longer be valid.
    EXPECT_FALSE(card->useForLessonsSwitch(QStringLiteral("evolution:family"))->isChecked());
    // The calendar's own switch keeps the keyboard focus across the rows' rebuild.
    QApplication::processEvents();
    // The focus has to be on the switch that exists now, not on the one that was clicked.
    EXPECT_EQ(card->focusWidget(), card->useForLessonsSwitch(QStringLiteral("evolution:family")));

    // The account goes away for a while (offline): the switch stays stored.
    board.publish({school});
    // The account's rows and the other desktop calendars go as soon as a load no longer reports
    // them; the stored file stays listed.
    EXPECT_EQ(rowTitles(), QStringList{"school.ics"});
    EXPECT_FALSE(settings->usesForLessons(QStringLiteral("evolution:family")));
    // A second settings object on the same path has to learn the switch from what was stored, as
    // it would after a restart.
    const auto reread = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(path(), QSettings::IniFormat), nullptr);
    EXPECT_FALSE(reread->usesForLessons(QStringLiteral("evolution:family")));
    EXPECT_TRUE(reread->usesForLessons(QStringLiteral("evolution:work")));

    // Switched on again.
    board.publish({school, account("family", "Family", "Google · anna@example.com", "#cc3333",
                                   Kind::evolution, 1)});
    // Switching on takes the location out of the list again, which leaves it empty.
    card->useForLessonsSwitch(QStringLiteral("evolution:family"))->click();
    EXPECT_TRUE(settings->usesForLessons(QStringLiteral("evolution:family")));
    EXPECT_TRUE(QSettings(path(), QSettings::IniFormat)
                    .value(QStringLiteral("calendarsNotUsedForLessons"))
                    .toStringList()
                    .isEmpty());
}

} // namespace
} // namespace tavrin
