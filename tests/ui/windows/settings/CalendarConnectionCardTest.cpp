#include "ui/windows/settings/CalendarConnectionCard.h"

#include "model/SettableDateProvider.h"
#include "ui/windows/settings/SettingsRow.h"
#include "ui/windows/settings/SubscriptionDialog.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

class ScriptedPicker final : public CalendarSourcePicking {
public:
    std::optional<QString> file;
    std::optional<QString> folder;
    std::optional<QString> subscription;
    std::optional<QString> pickCalendarFile(QWidget*) override { return file; }
    std::optional<QString> pickCalendarFolder(QWidget*) override { return folder; }
    std::optional<QString> askSubscriptionAddress(QWidget*) override { return subscription; }
};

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
    QStringList stored() const {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("calendarSources"))
            .toStringList();
    }
    QStringList rowTitles() const {
        QStringList titles;
        for (SettingsRow* row : card->calendarRows())
            titles.append(row->title());
        return titles;
    }
    void writeSettings(const QByteArray& text) {
        QFile file(path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.close();
        settings = std::make_shared<AppSettings>(
            std::make_shared<QSettings>(path(), QSettings::IniFormat), nullptr);
        card = makeCard();
    }
    std::unique_ptr<CalendarConnectionCard> makeCard() {
        return std::make_unique<CalendarConnectionCard>(
            *settings, board, picker, [this] { ++reloads; }, clock);
    }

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
    ASSERT_EQ(card->calendarRows().size(), 1);
    EXPECT_EQ(card->calendarRows().front()->title(), QStringLiteral("No calendar connected yet"));
    QStringList buttons;
    for (const QPushButton* button : card->findChildren<QPushButton*>())
        buttons.append(button->text());
    EXPECT_EQ(buttons, (QStringList{"Add Calendar File…", "Add Calendar Folder…",
                                    "Add Subscription…", "Reload Today's Lessons"}));
    card->findChildren<QPushButton*>().last()->click();
    EXPECT_EQ(reloads, 1);
}

TEST_F(CalendarConnectionCardTest, addsAFileAFolderAndASubscriptionAndRemovesOne) {
    const QString folder = dir.filePath(QStringLiteral("lessons"));
    ASSERT_TRUE(QDir().mkpath(folder));
    picker.file = QStringLiteral("/home/teacher/school.ics");
    picker.folder = folder;
    picker.subscription = QStringLiteral("webcal://calendar.example.com/private-abc/basic.ics");
    card->addCalendarFile();
    card->addCalendarFolder();
    card->addSubscription();
    EXPECT_EQ(stored(), (QStringList{"/home/teacher/school.ics", folder,
                                     "webcal://calendar.example.com/private-abc/basic.ics"}));
    EXPECT_EQ(reloads, 3);
    EXPECT_EQ(rowTitles(), (QStringList{"school.ics", "lessons", "calendar.example.com"}));
    // A private address shows only its host.
    EXPECT_EQ(card->calendarRows()[2]->detail(),
              QStringLiteral("Subscription · calendar.example.com"));
    EXPECT_EQ(card->calendarRows()[1]->detail(), QStringLiteral("Folder · ") + folder);
    EXPECT_EQ(card->calendarRows()[0]->note(), QStringLiteral("Not read yet"));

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
    for (const char* address : {"http://example.com/cal.ics", "ftp://example.com/cal.ics",
                                "calendar.example.com/cal.ics", "https://"}) {
        EXPECT_TRUE(SubscriptionDialog::problemWith(QString::fromUtf8(address))) << address;
        picker.subscription = QString::fromUtf8(address);
        card->addSubscription();
    }
    EXPECT_FALSE(QSettings(path(), QSettings::IniFormat).contains("calendarSources"));
    EXPECT_EQ(reloads, 0);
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
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.message().contains(QStringLiteral("https://")))
        << dialog.message().toStdString();

    dialog.field()->setText(QStringLiteral("  webcal://example.com/cal.ics "));
    EXPECT_TRUE(dialog.message().isEmpty());
    dialog.addButton()->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.address(), QStringLiteral("webcal://example.com/cal.ics"));
}

TEST_F(CalendarConnectionCardTest, anEntryTheWindowDoesNotKnowIsKeptWhenItWrites) {
    writeSettings("[General]\ncalendarSources=gopher://odd/place, /home/t/a.ics\n");
    picker.file = QStringLiteral("/home/t/b.ics");
    card->addCalendarFile();
    card->removeCalendar(QStringLiteral("/home/t/a.ics"));
    EXPECT_EQ(stored(), (QStringList{"gopher://odd/place", "/home/t/b.ics"}));
}

TEST_F(CalendarConnectionCardTest, eachRowTellsTheStateOfTheLastLoad) {
    using Kind = CalendarSourceStatus::Kind;
    writeSettings("[General]\ncalendarSources=/home/t/a.ics, /home/t/gone.ics, "
                  "https://cal.example.com/secret/x.ics\n");
    CalendarSourceStatus feed =
        readStatus(QStringLiteral("https://cal.example.com/secret/x.ics"), Kind::subscription, 12);
    feed.lastFetched = test::at(2026, 3, 2, 9, 5);
    CalendarSourceStatus local =
        readStatus(QStringLiteral("/data/evolution/calendar/system/calendar.ics"), Kind::local, 0);
    local.name = QStringLiteral("Personal");
    board.publish({readStatus(QStringLiteral("/home/t/a.ics"), Kind::file, 3),
                   readStatus(QStringLiteral("/home/t/gone.ics"), Kind::file, std::nullopt,
                              QStringLiteral("file not found")),
                   feed, local});

    const QList<SettingsRow*> rows = card->calendarRows();
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0]->note(), QStringLiteral("3 events today"));
    EXPECT_EQ(rows[1]->note(), QStringLiteral("Could not be read: file not found"));
    EXPECT_TRUE(rows[2]->note().startsWith(QStringLiteral("12 events today · fetched ")))
        << rows[2]->note().toStdString();
    EXPECT_EQ(rows[3]->title(), QStringLiteral("Personal"));
    EXPECT_EQ(rows[3]->detail(), QStringLiteral("Local calendar · GNOME Calendar / Evolution"));
    EXPECT_EQ(rows[3]->note(), QStringLiteral("0 events today"));
    // Only configured entries can be removed; a local calendar belongs to its own app.
    EXPECT_EQ(rows[0]->findChildren<QPushButton*>().size(), 1);
    EXPECT_TRUE(rows[3]->findChildren<QPushButton*>().isEmpty());
    EXPECT_TRUE(rows[1]->accessibleName().contains(QStringLiteral("file not found")));
    // The next minute's load finds the same: the rows stay, and with them the keyboard focus.
    board.publish(QList<CalendarSourceStatus>(board.statuses()));
    EXPECT_EQ(card->calendarRows().front(), rows.front());
    EXPECT_EQ(CalendarConnectionCard::stateText(readStatus(QStringLiteral("/a.ics"), Kind::file, 1),
                                                clock.now()),
              QStringLiteral("1 event today"));
}

} // namespace
} // namespace tavrin
