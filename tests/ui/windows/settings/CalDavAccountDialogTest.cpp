/*
 * Drives the CalDAV parts of the calendar settings card through its widgets: tests fill fields and
 * click buttons, then read the outcome from the INI file, an in-memory password store and a reload
 * counter. The finder is scripted, so a find stays open until the test delivers its result, which
 * lets the waiting state be checked first. Settings, status board, password store and finder
 * belong to the fixture and are shared by the cards it makes. Calendars reach a card by two
 * routes: as stored locations and as statuses published on the board.
 */
#include "ui/windows/settings/CalDavAccountDialog.h"

#include "model/SettableDateProvider.h"
#include "monitoring/simulation/MemoryCalDavPasswords.h"
#include "ui/windows/settings/CalDavPasswordDialog.h"
#include "ui/windows/settings/CalendarConnectionCard.h"
#include "ui/windows/settings/SettingsRow.h"

#include "TestEnvironment.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

using Kind = CalendarSourceStatus::Kind;
using Problem = CalDavAccountFinding::Problem;

// Records each find and answers when the test says, as a server does a moment later.
class ScriptedFinder final : public CalDavAccountFinding {
public:
    // One call's arguments, kept in full so a test can compare what the dialog passed on.
    struct Asked {
        QString server, user, password;
    };
    // Returns without calling done, which leaves the dialog waiting. A second find before the
    // answer replaces the earlier callback, which is then not called.
    void find(const QString& server, const QString& user, const QString& password,
              std::function<void(const Result&)> done) override {
        asked.append({server, user, password});
        pending = std::move(done);
    }
    // The exchange empties pending before the callback runs, so a find started from inside the
    // callback keeps its own. Needs an open find: calling an empty std::function throws.
    void answer(const Result& result) { std::exchange(pending, nullptr)(result); }

    QList<Asked> asked;
    std::function<void(const Result&)> pending;
};

// Answers like a user who cancels. The card needs a picker, but the tests here put their sources
// in through the settings or the CalDAV dialog.
class NoPicker final : public CalendarSourcePicking {
public:
    std::optional<QString> pickCalendarFile(QWidget*) override { return {}; }
    std::optional<QString> pickCalendarFolder(QWidget*) override { return {}; }
    std::optional<QString> askSubscriptionAddress(QWidget*) override { return {}; }
};

// The three calendars share one account: annasAccount is the same address cut off after the host,
// and passwords are filed under that shorter key.
const QString lessons = QStringLiteral("caldavs://anna@cloud.example.com/dav/anna/lessons/");
const QString family = QStringLiteral("caldavs://anna@cloud.example.com/dav/anna/family/");
const QString groups = QStringLiteral("caldavs://anna@cloud.example.com/dav/anna/groups/");
const QString annasAccount = QStringLiteral("caldavs://anna@cloud.example.com");
const QString secret = QStringLiteral("app-secret-4f9b");

// Must stay below the strings it copies, because objects at namespace scope are initialised in the
// order they are defined. The checks rely on the first having a colour and the third having markup
// and an ampersand in its name.
const QList<CalDavAccountFinding::Calendar> annasCalendars{
    {lessons, QStringLiteral("Lessons"), QStringLiteral("#3366cc")},
    {family, QStringLiteral("Family"), QString()},
    {groups, QStringLiteral("<b>Groups</b> & Clubs"), QStringLiteral("#00aa55")},
};

class CalDavAccountTest : public testing::Test {
protected:
    QString path() const { return dir.filePath(QStringLiteral("Tavrin.conf")); }
    // Goes through a second QSettings on the same path, so it tells what was stored under the key
    // and not what the settings object under test reports. A missing key gives an empty list.
    QStringList stored() const {
        return QSettings(path(), QSettings::IniFormat)
            .value(QStringLiteral("calendarSources"))
            .toStringList();
    }
    // The raw bytes, so that a search covers every key and not just one known value. A file that
    // cannot be opened reads as empty.
    QByteArray settingsFile() const {
        QFile file(path());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    // Cards made here share the fixture's settings, board and reload counter and differ only in
    // their services, so one test can compare several cards in the same state.
    std::unique_ptr<CalendarConnectionCard> makeCard(CalDavServices services) {
        return std::make_unique<CalendarConnectionCard>(
            *settings, board, picker, [this] { ++reloads; }, clock, std::move(services));
    }
    // The dialog of the card, with the fields filled and the calendars asked for.
    CalDavAccountDialog* findAnnasCalendars() {
        CalDavAccountDialog* dialog = card->addCalDavAccount();
        // ASSERT_TRUE cannot be used here: it returns without a value, and this function returns a
        // pointer.
        EXPECT_TRUE(dialog && dialog->isVisible());
        dialog->serverField()->setText(QStringLiteral("cloud.example.com"));
        dialog->userField()->setText(QStringLiteral("anna"));
        dialog->passwordField()->setText(secret);
        // The find is left open; a test that needs a result calls finder->answer() next.
        dialog->findButton()->click();
        return dialog;
    }
    // No event loop runs in a test body, so deferred deletions are delivered by hand. The null
    // receiver means the events of all objects.
    static void deleteClosedDialogs() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The order of the members matters. The settings need path() and so the directory, and the
    // card is built last from everything above it. Destruction runs backwards, so the card goes
    // before the objects it refers to.
    QTemporaryDir dir{test::testHome() + QStringLiteral("/caldav-XXXXXX")};
    SettableDateProvider clock{test::at(2026, 3, 2, 9, 30)};
    std::shared_ptr<AppSettings> settings = std::make_shared<AppSettings>(
        std::make_shared<QSettings>(path(), QSettings::IniFormat), nullptr);
    CalendarSourceStatusBoard board;
    NoPicker picker;
    std::shared_ptr<MemoryCalDavPasswords> passwords = std::make_shared<MemoryCalDavPasswords>();
    std::shared_ptr<ScriptedFinder> finder = std::make_shared<ScriptedFinder>();
    int reloads = 0;
    std::unique_ptr<CalendarConnectionCard> card = makeCard({passwords, finder});
};

// Adding an account takes both services, one to look up the calendars and one to keep the
// password. With either missing, the card has no button.
TEST_F(CalDavAccountTest, anAccountIsOfferedOnlyWithAKeyringAndAFinder) {
    const struct {
        const char* name;
        CalDavServices services;
        bool offered;
    } cases[] = {
        {"none", {}, false},
        {"keyringOnly", {passwords, nullptr}, false},
        {"finderOnly", {nullptr, finder}, false},
        {"both", {passwords, finder}, true},
    };
    for (const auto& c : cases) {
        const auto shown = makeCard(c.services);
        EXPECT_EQ(shown->addCalDavAccountButton() != nullptr, c.offered) << c.name;
        // Called directly as well, since it must return null even when no button leads to it.
        EXPECT_EQ(shown->addCalDavAccount() != nullptr, c.offered) << c.name;
    }
    EXPECT_EQ(card->addCalDavAccountButton()->text(), QStringLiteral("Add CalDAV Account…"));
    EXPECT_EQ(card->addCalDavAccountButton()->accessibleName(),
              QStringLiteral("Add CalDAV Account…"));
}

TEST_F(CalDavAccountTest, addsTheChosenCalendarsAndOnePasswordUnderTheAccountsKey) {
    // A QPointer turns null when the dialog is deleted, so the check at the end can test it
    // without touching freed memory.
    QPointer<CalDavAccountDialog> dialog = findAnnasCalendars();
    ASSERT_EQ(finder->asked.size(), 1);
    EXPECT_EQ(finder->asked[0].server, QStringLiteral("cloud.example.com"));
    EXPECT_EQ(finder->asked[0].user, QStringLiteral("anna"));
    EXPECT_EQ(finder->asked[0].password, secret);
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog->findButton()->isEnabled()) << "one find at a time";
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    EXPECT_TRUE(passwords->passwords.isEmpty()) << "nothing is stored before Add";

    finder->answer(annasCalendars);
    const QList<QCheckBox*> checks = dialog->calendarChecks();
    // Stops the test on a wrong count, because the lines below index up to 2.
    ASSERT_EQ(checks.size(), 3);
    for (QCheckBox* check : checks)
        EXPECT_TRUE(check->isChecked()) << "every calendar found is chosen at first";
    // The server's name is shown as it is, markup and all.
    EXPECT_EQ(checks[2]->accessibleName(), QStringLiteral("<b>Groups</b> & Clubs"));
    // Qt reads a single ampersand in a checkbox's text as the mark of a shortcut key, so it is
    // doubled to show as one. The accessible name keeps the name unchanged.
    EXPECT_EQ(checks[2]->text(), QStringLiteral("<b>Groups</b> && Clubs"));
    EXPECT_FALSE(checks[0]->icon().isNull()) << "each calendar shows its colour";
    EXPECT_TRUE(stored().isEmpty());

    // The keyboard goes from the fields through the calendars to Add.
    QList<QWidget*> chain{dialog->serverField()};
    // The focus chain is a ring that also holds widgets the Tab key skips, so those are passed
    // over. It stops at the eight widgets expected: three fields, Find, three calendars and Add.
    for (QWidget* next = chain.last()->nextInFocusChain(); chain.size() < 8 && next != chain[0];
         next = next->nextInFocusChain()) {
        if (next->focusPolicy() & Qt::TabFocus)
            chain.append(next);
    }
    EXPECT_EQ(chain, (QList<QWidget*>{dialog->serverField(), dialog->userField(),
                                      dialog->passwordField(), dialog->findButton(), checks[0],
                                      checks[1], checks[2], dialog->addButton()}));

    // Unticks the family calendar; the other two are stored in the order they were found.
    checks[1]->click();
    dialog->addButton()->click();
    EXPECT_EQ(stored(), (QStringList{lessons, groups}));
    // Two calendars, one password: the key has the scheme, user and host but no path.
    EXPECT_EQ(passwords->passwords, (QMap<QString, QString>{{annasAccount, secret}}));
    // Both calendars are added with a single reload.
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(settingsFile().contains(secret.toUtf8()));
    deleteClosedDialogs();
    EXPECT_FALSE(dialog) << "the dialog closed";
    EXPECT_EQ(card->groupTitles(), QStringList{"anna@cloud.example.com"});
}

TEST_F(CalDavAccountTest, anAccountWithoutPasswordStoresNoneAndNoChoiceAddsNothing) {
    CalDavAccountDialog* dialog = findAnnasCalendars();
    finder->answer(annasCalendars);
    // All three start ticked, so one click each leaves nothing chosen.
    for (QCheckBox* check : dialog->calendarChecks())
        check->click();
    EXPECT_FALSE(dialog->addButton()->isEnabled());
    dialog->calendarChecks()[0]->click();
    // Clearing the password counts as an edit, so the calendars found with the old one go and a
    // new find is needed before Add.
    dialog->passwordField()->clear();
    EXPECT_TRUE(dialog->calendarChecks().isEmpty())
        << "a field edited after the find drops the calendars found";
    dialog->findButton()->click();
    // Two finds are recorded by now; last() is the one made after the field was cleared.
    EXPECT_EQ(finder->asked.last().password, QString());
    finder->answer(annasCalendars);
    dialog->addButton()->click();
    // The second result starts fully ticked: the family and groups calendars, unticked in the
    // first, are added too.
    EXPECT_EQ(stored(), (QStringList{lessons, family, groups}));
    EXPECT_TRUE(passwords->passwords.isEmpty());
}

// Three cases are errors whose text is shown unchanged, markup included. The fourth is a
// successful find with an empty list, for which the dialog brings its own message. The two
// password problems put the focus in the password field, the others in the server field.
TEST_F(CalDavAccountTest, aProblemIsShownInTheDialogAndNothingIsStored) {
    const struct {
        const char* name;
        CalDavAccountFinding::Result result;
        QString message;
        bool focusesPassword;
    } cases[] = {
        {"needsPassword",
         std::unexpected(
             Problem{Problem::Kind::needsPassword, QStringLiteral("The server wants a password.")}),
         QStringLiteral("The server wants a password."), true},
        {"wrongPassword",
         std::unexpected(Problem{Problem::Kind::wrongPassword,
                                 QStringLiteral("The server refused the <i>password</i>.")}),
         QStringLiteral("The server refused the <i>password</i>."), true},
        {"tls",
         std::unexpected(
             Problem{Problem::Kind::tls, QStringLiteral("The server's certificate is not valid.")}),
         QStringLiteral("The server's certificate is not valid."), false},
        {"noCalendars", QList<CalDavAccountFinding::Calendar>{},
         QStringLiteral("The server has no calendars for this account."), false},
    };
    for (const auto& c : cases) {
        CalDavAccountDialog* dialog = findAnnasCalendars();
        finder->answer(c.result);
        EXPECT_EQ(dialog->message(), c.message) << c.name;
        // focusWidget() of a window names the child that has or would get the focus, so the check
        // does not need the window to be active.
        EXPECT_EQ(dialog->focusWidget(),
                  c.focusesPassword ? dialog->passwordField() : dialog->serverField())
            << c.name;
        EXPECT_TRUE(dialog->isVisible()) << c.name;
        EXPECT_FALSE(dialog->addButton()->isEnabled()) << c.name;
        EXPECT_TRUE(dialog->findButton()->isEnabled()) << c.name << ": the teacher can try again";
        dialog->reject();
    }
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(passwords->passwords.isEmpty());
    EXPECT_EQ(reloads, 0);
}

TEST_F(CalDavAccountTest, aKeyringThatFailsAtAddIsShownAndNothingIsAdded) {
    CalDavAccountDialog* dialog = findAnnasCalendars();
    finder->answer(annasCalendars);
    // While failure holds a text, the store turns passwords down with it, and the text reappears
    // inside the dialog's message.
    passwords->failure = QStringLiteral("no keyring is running");
    dialog->addButton()->click();
    EXPECT_EQ(dialog->message(), QStringLiteral("The desktop's keyring did not keep the password "
                                                "(no keyring is running). Nothing was added."));
    EXPECT_TRUE(dialog->isVisible());
    // A password that is not kept stops the whole Add, so no calendar is stored without it.
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_EQ(reloads, 0);
    EXPECT_FALSE(dialog->message().contains(secret));

    passwords->failure.reset();
    // Works without another find, because the dialog still has its calendars and ticks.
    dialog->addButton()->click();
    EXPECT_EQ(stored(), (QStringList{lessons, family, groups}));
}

TEST_F(CalDavAccountTest, aCalendarWhoseServerWantsAPasswordOffersToGiveOne) {
    settings->addCalendarSources({lessons, QStringLiteral("/home/t/school.ics")});
    const struct {
        const char* name;
        QString failure;
        bool offered;
    } cases[] = {
        {"wants", QStringLiteral("the server wants a password"), true},
        {"refused", QStringLiteral("the server refused the password"), true},
        {"otherFailure", QStringLiteral("HTTP 404"), false},
        {"read", QString(), false},
    };
    for (const auto& c : cases) {
        CalendarSourceStatus status;
        status.location = lessons;
        status.kind = Kind::caldav;
        status.name = QStringLiteral("Lessons");
        status.account = QStringLiteral("anna@cloud.example.com");
        status.failure = c.failure;
        // Keeps the status consistent: an empty failure comes with 2 events, a failure such as
        // HTTP 404 with no count.
        status.eventCount = c.failure.isEmpty() ? std::optional<qsizetype>(2) : std::nullopt;
        // Published before the cards below are made, so those find the status already on the
        // board, while the fixture's card has to follow the change.
        board.publish({status});
        EXPECT_EQ(card->givePasswordButton(lessons) != nullptr, c.offered) << c.name;
        EXPECT_EQ(makeCard({passwords, nullptr})->givePasswordButton(lessons) != nullptr, c.offered)
            << c.name << ": a keyring is all it takes";
        EXPECT_EQ(makeCard({})->givePasswordButton(lessons), nullptr) << c.name;
    }

    // Leaves the account unset, so the key the password is later filed under has to come from the
    // location.
    board.publish({[] {
        CalendarSourceStatus status;
        status.location = lessons;
        status.kind = Kind::caldav;
        status.failure = QStringLiteral("the server wants a password");
        return status;
    }()});
    card->givePasswordButton(lessons)->click();
    // A click returns nothing, so the dialog is looked up among the card's children.
    auto* dialog = card->findChild<CalDavPasswordDialog*>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    EXPECT_EQ(dialog->passwordField()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(dialog->saveButton()->isEnabled());
    dialog->passwordField()->setText(secret);
    dialog->saveButton()->click();
    EXPECT_EQ(passwords->passwords, (QMap<QString, QString>{{annasAccount, secret}}));
    EXPECT_EQ(reloads, 1);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(settingsFile().contains(secret.toUtf8()));

    // A keyring that does not keep it says so, and nothing is reloaded.
    passwords->failure = QStringLiteral("the keyring refused access");
    // Opens the same kind of dialog without the button.
    CalDavPasswordDialog* again = card->givePassword(lessons);
    again->passwordField()->setText(QStringLiteral("another"));
    again->saveButton()->click();
    EXPECT_EQ(again->message(), QStringLiteral("The desktop's keyring did not keep the password "
                                               "(the keyring refused access)."));
    EXPECT_TRUE(again->isVisible());
    // Still the one reload from the password saved before.
    EXPECT_EQ(reloads, 1);
}

TEST_F(CalDavAccountTest, removingForgetsThePasswordOnlyWithTheAccountsLastCalendar) {
    const QString bens = QStringLiteral("caldavs://ben@cloud.example.com/dav/ben/lessons/");
    // Two calendars of one account, one of another user on the same host, and a file that has no
    // account. The second user shows that the host alone does not decide which password goes.
    settings->addCalendarSources({lessons, family, bens, QStringLiteral("/home/t/school.ics")});
    passwords->passwords = {{annasAccount, secret},
                            {QStringLiteral("caldavs://ben@cloud.example.com"), "ben's"}};
    card->removeCalendar(lessons);
    EXPECT_TRUE(passwords->forgotten.isEmpty()) << "the family calendar still needs it";
    card->removeCalendar(QStringLiteral("/home/t/school.ics"));
    EXPECT_TRUE(passwords->forgotten.isEmpty());
    card->removeCalendar(family);
    // No calendar of this account is stored any more, so its password is forgotten, once; the
    // other user's stays.
    EXPECT_EQ(passwords->forgotten, QStringList{annasAccount});
    EXPECT_EQ(passwords->passwords.keys(), QStringList{"caldavs://ben@cloud.example.com"});
    EXPECT_EQ(stored(), QStringList{bens});
    EXPECT_EQ(reloads, 3);
}

TEST_F(CalDavAccountTest, aCalDavCalendarNotReadYetIsListedUnderItsAccount) {
    // The second location has no user, so its heading is the host alone, without the port 5232. A
    // title is the last part of the path: /dav/anna/lessons/ gives lessons.
    settings->addCalendarSources({lessons, QStringLiteral("caldav://127.0.0.1:5232/work/")});
    EXPECT_EQ(card->groupTitles(), (QStringList{"anna@cloud.example.com", "127.0.0.1"}));
    const QList<SettingsRow*> rows = card->calendarRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0]->title(), QStringLiteral("lessons"));
    EXPECT_EQ(rows[0]->detail(), QStringLiteral("CalDAV calendar"));
    EXPECT_EQ(rows[0]->note(), QStringLiteral("Not read yet"));
    EXPECT_EQ(rows[1]->title(), QStringLiteral("work"));
}

} // namespace
} // namespace tavrin
