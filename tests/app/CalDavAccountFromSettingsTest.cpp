// A teacher connects a CalDAV account in Settings and its lessons raise banners, with the
// password only in the keyring. Every part is the real one: the settings window's account
// dialog (offscreen) finds the calendars through the discovery on a local Radicale with an
// htpasswd user; the desktop's keyring is gnome-keyring-daemon's Secret Service on the test's
// own bus, reached through QtKeychain as on Xfce and on KDE Plasma; the application's calendar
// wiring reads the lesson for the driver, whose clock is simulated and whose banners are
// recorded.
#include "GnomeKeyring.h"
#include "Radicale.h"
#include "TestEnvironment.h"
#include "WaitUntil.h"

#include "app/LiveEnvironment.h"
#include "monitoring/CalDavPasswords.h"
#include "monitoring/LessonMonitor.h"
#include "monitoring/simulation/SimulatedEnvironment.h"
#include "platform/credentials/linux/KeychainCalDavPasswords.h"
#include "ui/windows/settings/CalDavAccountDialog.h"
#include "ui/windows/settings/CalDavPasswordDialog.h"
#include "ui/windows/settings/CalendarConnectionCard.h"
#include "ui/windows/settings/SettingsRow.h"
#include "ui/windows/settings/SettingsView.h"

#include <QCheckBox>
#include <QDirIterator>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <gtest/gtest.h>

// Readable QString values in test failures.
inline void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

namespace tavrin {
namespace {

using namespace test;
using namespace std::chrono_literals;

// The variables by which QtKeychain tells the desktop, and so picks its keyring: KWallet first
// on Plasma when it runs, the Secret Service otherwise.
struct Desktop {
    const char* name;
    QList<std::pair<const char*, const char*>> variables;
};

void PrintTo(const Desktop& desktop, std::ostream* os) {
    *os << desktop.name;
}

const Desktop desktops[] = {
    {"Xfce", {{"XDG_CURRENT_DESKTOP", "XFCE"}, {"DESKTOP_SESSION", "xfce"}}},
    {"KdePlasma",
     {{"XDG_CURRENT_DESKTOP", "KDE"}, {"DESKTOP_SESSION", "plasma"}, {"KDE_SESSION_VERSION", "5"}}},
};

const QTimeZone berlin("Europe/Berlin");
const QString newPassword = QStringLiteral("Pw2-after-the-change");
const QString refused = QStringLiteral("the server refused the password");

// The settings window opens no other window and asks for no file here.
struct NoWindows final : WindowOpening {
    void open(const AppWindow&) override {}
};
struct NoPicker final : CalendarSourcePicking {
    std::optional<QString> pickCalendarFile(QWidget*) override { return std::nullopt; }
    std::optional<QString> pickCalendarFolder(QWidget*) override { return std::nullopt; }
    std::optional<QString> askSubscriptionAddress(QWidget*) override { return std::nullopt; }
};

// What a keyring client of its own finds for the account, as the application would after a
// restart.
CalDavPasswords::Lookup inKeyring(const QString& account) {
    KeychainCalDavPasswords keyring;
    std::optional<CalDavPasswords::Lookup> found;
    keyring.password(account, [&](const CalDavPasswords::Lookup& lookup) { found = lookup; });
    waitUntil([&] { return found.has_value(); }, 15s);
    return found.value_or(std::unexpected(QStringLiteral("no answer")));
}

class CalDavAccountFromSettings : public testing::TestWithParam<Desktop> {
protected:
    void SetUp() override {
        if (!Radicale::installed())
            TAVRIN_SKIP_FOR_MISSING_TOOL("radicale is not installed");
        if (!GnomeKeyring::installed())
            TAVRIN_SKIP_FOR_MISSING_TOOL("gnome-keyring-daemon is not installed");
        for (const auto& [name, value] : GetParam().variables)
            qputenv(name, value);
        ASSERT_NO_FATAL_FAILURE(GnomeKeyring::useAsSessionBus(bus));
        keyring.emplace(bus, testHome() + QStringLiteral("/keyring-daemon"));
        ASSERT_TRUE(GnomeKeyring::awaitDefaultCollection(bus.connect()))
            << "gnome-keyring-daemon did not offer an unlocked login keyring";

        // Anna's account: her lessons, where Cleo has a Zoom lesson at 14:00 today, and her
        // family's calendar.
        ASSERT_TRUE(server.start());
        server.send("MKCOL", QStringLiteral("/anna/"));
        server.makeCalendar(QStringLiteral("/anna/lessons/"), QStringLiteral("Lessons"),
                            QStringLiteral("#3465a4"));
        server.makeCalendar(QStringLiteral("/anna/family/"), QStringLiteral("Family"),
                            QStringLiteral("#cc0000"));
        server.put(QStringLiteral("/anna/lessons/cleo.ics"),
                   "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrin tests//EN\r\n"
                   "BEGIN:VEVENT\r\nUID:cleo\r\nDTSTAMP:20270101T000000Z\r\n"
                   "DTSTART;TZID=Europe/Berlin:20270302T140000\r\n"
                   "DTEND;TZID=Europe/Berlin:20270302T145000\r\nSUMMARY:Zoom - Cleo\r\n"
                   "DESCRIPTION:Join: https://us02web.zoom.us/j/81234567890\r\n"
                   "END:VEVENT\r\nEND:VCALENDAR\r\n");

        // The application's wiring on the simulated clock: its settings file, its keyring,
        // its calendar store, and the driver told of each calendar that brought other lessons.
        AppEnvironment environment = simulated.environment(nullptr, logger, berlin);
        environment.settings =
            std::make_shared<AppSettings>(std::make_shared<QSettings>(), nullptr, simulated.clock);
        addLiveCalDav(environment);
        store = addLiveCalendars(environment, berlin);
        fetchAgain = environment.fetchCalendarsAgain;
        const std::shared_ptr<CalendarChanges> changes = environment.calendarChanges;
        driver = std::make_unique<LessonMonitor>(std::move(environment));
        QObject::connect(changes.get(), &CalendarChanges::changed, driver.get(),
                         &LessonMonitor::calendarChanged);
        starting.emplace(driver->start());
        settle();

        // The settings window as the application opens it; "Reload Today's Lessons" and every
        // change of the calendars do what the application's reload does.
        view = std::make_unique<SettingsView>(
            *driver->settings(),
            [this] {
                fetchAgain();
                driver->reloadLessons();
            },
            windows, *driver->calendarStatus(), picker, *driver->dateProvider(),
            CalDavServices{driver->calDavPasswords(), driver->calDavAccounts()});
        view->show();
        card = view->findChild<CalendarConnectionCard*>();
        ASSERT_TRUE(card);
    }

    // Until the loads and the downloads they started have finished, as a day on the simulated
    // clock does before it moves on; whether they did within 20 s.
    bool settled() {
        return waitUntil(
            [this] { return driver->pendingReloads() == 0 && store->fetchesUnderWay() == 0; }, 20s);
    }
    void settle() { ASSERT_TRUE(settled()) << "a load or a download did not finish"; }

    // One tick a second until done says so or the clock reaches end; whether done said so.
    bool tickUntil(
        Date end, const std::function<bool()>& done = [] { return false; }) {
        while (!done() && simulated.clock->now() + 1 <= end) {
            simulated.tickAt(simulated.clock->now() + 1);
            if (!settled()) {
                ADD_FAILURE() << "a load or a download did not finish";
                return false;
            }
        }
        return done();
    }

    CalendarSourceStatus stateOf(const QString& location) const {
        return driver->calendarStatus()->status(location).value_or(CalendarSourceStatus{});
    }
    bool hasLesson(const QString& student) const {
        const QList<Lesson>& lessons = driver->lessons();
        return std::any_of(lessons.begin(), lessons.end(),
                           [&](const Lesson& lesson) { return lesson.studentName == student; });
    }
    // When the first preparation banner for the student came, on the simulated clock.
    std::optional<Date> preparationBanner(const QString& student) const {
        for (const auto& alert : simulated.presenter->alerts()) {
            if (alert.action.state == LessonState::prepare && alert.action.nextLesson &&
                alert.action.nextLesson->studentName == student)
                return alert.at;
        }
        return std::nullopt;
    }
    QPushButton* removeButton(const QString& location) const {
        for (auto* remove : card->findChildren<QPushButton*>(QStringLiteral("removeCalendar"))) {
            if (remove->property("calendarLocation").toString() == location)
                return remove;
        }
        return nullptr;
    }
    QString noteOf(const QString& location) const {
        const QString name = stateOf(location).name;
        for (SettingsRow* row : card->calendarRows()) {
            if (row->title() == name)
                return row->note();
        }
        return {};
    }
    // The files under the test's home that hold any of the secrets, in UTF-8 or UTF-16, or HTTP
    // Basic credentials made of them; and how many files were searched.
    std::pair<QStringList, int> filesHolding(const QStringList& secrets) const {
        QList<QByteArray> forms;
        for (const QString& secret : secrets)
            forms << secret.toUtf8()
                  << QByteArray(reinterpret_cast<const char*>(secret.utf16()), secret.size() * 2)
                  << ("anna:" + secret).toUtf8().toBase64();
        QStringList holding;
        int searched = 0;
        QDirIterator tree(testHome(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (tree.hasNext()) {
            QFile file(tree.next());
            if (!file.open(QIODevice::ReadOnly))
                continue;
            ++searched;
            const QByteArray bytes = file.readAll();
            if (std::any_of(forms.begin(), forms.end(),
                            [&](const QByteArray& form) { return bytes.contains(form); }))
                holding << file.fileName();
        }
        return {holding, searched};
    }

    PrivateBus bus;
    std::optional<GnomeKeyring> keyring;
    Radicale server{Radicale::SignIn::htpasswd};
    // Tuesday 2 March 2027, ten minutes before Cleo's lesson.
    SimulatedEnvironment simulated{at(2027, 3, 2, 13, 50, 0, berlin)};
    std::shared_ptr<DebugLogService> logger =
        std::make_shared<DebugLogService>(DebugLogService::defaultLibraryFolder());
    std::shared_ptr<IcsCalendarEventStore> store;
    std::function<void()> fetchAgain;
    std::unique_ptr<LessonMonitor> driver;
    std::optional<QCoro::Task<void>> starting;
    NoWindows windows;
    NoPicker picker;
    std::unique_ptr<SettingsView> view;
    CalendarConnectionCard* card = nullptr;
};

TEST_P(CalDavAccountFromSettings, itsLessonRaisesABannerWithThePasswordOnlyInTheKeyring) {
    const QString lessons =
        server.location(QStringLiteral("/anna/lessons/"), QStringLiteral("anna"));
    const QString family = server.location(QStringLiteral("/anna/family/"), QStringLiteral("anna"));
    const QString account = calDavAccountKey(lessons);
    const QString password = Radicale::annasPassword;

    // The teacher types the server, her user name and her app password, and finds her
    // calendars.
    ASSERT_TRUE(card->addCalDavAccountButton());
    card->addCalDavAccountButton()->click();
    const QPointer<CalDavAccountDialog> dialog = view->findChild<CalDavAccountDialog*>();
    ASSERT_TRUE(dialog && dialog->isVisible());
    dialog->serverField()->setText(server.http(QStringLiteral("/")).chopped(1));
    dialog->userField()->setText(QStringLiteral("anna"));
    dialog->passwordField()->setText(password);
    dialog->findButton()->click();
    ASSERT_TRUE(waitUntil([&] { return dialog->calendarChecks().size() == 2; }))
        << dialog->message().toStdString();
    QStringList listed;
    for (QCheckBox* check : dialog->calendarChecks())
        listed << check->accessibleName();
    listed.sort();
    EXPECT_EQ(listed, (QStringList{"Family", "Lessons"}));

    // Add keeps the password in the keyring, then the calendars in the settings file.
    dialog->addButton()->click();
    ASSERT_TRUE(waitUntil([&] { return driver->settings()->calendarSources().size() == 2; }, 15s))
        << dialog->message().toStdString();
    QStringList added = QSettings().value(QStringLiteral("calendarSources")).toStringList();
    added.sort();
    EXPECT_EQ(added, (QStringList{family, lessons}));
    QFile settingsFile(QSettings().fileName());
    ASSERT_TRUE(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray settingsText = settingsFile.readAll();
    EXPECT_TRUE(settingsText.contains(lessons.toUtf8()));
    EXPECT_FALSE(settingsText.contains(password.toUtf8()));
    EXPECT_EQ(inKeyring(account), CalDavPasswords::Lookup(std::optional(password)));
    EXPECT_EQ(logger->latestLines()
                  .filter(QStringLiteral("caldav password stored account=") +
                          DebugLogService::quoted(account))
                  .size(),
              1);

    // The store reads the lesson from the server with the password from the keyring, and the
    // driver takes it in at the next tick.
    ASSERT_TRUE(tickUntil(at(2027, 3, 2, 13, 51, 0, berlin), [&] { return hasLesson("Cleo"); }))
        << stateOf(lessons).failure.toStdString();
    EXPECT_EQ(stateOf(lessons).state(), CalendarSourceStatus::State::ok);
    EXPECT_EQ(stateOf(lessons).account, QStringLiteral("anna@127.0.0.1"));
    const Lesson cleo = driver->lessons().front();
    EXPECT_EQ(cleo.platform, TeachingPlatform::zoom);
    EXPECT_EQ(cleo.startTime, at(2027, 3, 2, 14, 0, 0, berlin));
    EXPECT_EQ(cleo.joinURL, QUrl(QStringLiteral("https://us02web.zoom.us/j/81234567890")));

    // The preparation banner comes four minutes before the lesson.
    tickUntil(at(2027, 3, 2, 13, 56, 0, berlin));
    EXPECT_EQ(preparationBanner("Cleo"), at(2027, 3, 2, 13, 56, 0, berlin));

    // The password changes on the server: at its next refresh the calendar says the server
    // refused the one kept, keeps Cleo's lesson, and Settings offers to give it again.
    server.setPassword(QStringLiteral("anna"), newPassword);
    // The refresh due at 14:00 comes with the first load from then on, by 14:01; the failure
    // shows at the tick after it.
    ASSERT_TRUE(tickUntil(at(2027, 3, 2, 14, 1, 2, berlin), [&] {
        return stateOf(lessons).failure == refused;
    })) << stateOf(lessons).failure.toStdString();
    EXPECT_TRUE(hasLesson("Cleo"));
    EXPECT_EQ(driver->failingCalendars().size(), 2);
    EXPECT_EQ(
        noteOf(lessons),
        QStringLiteral("The server 127.0.0.1 refused the password. Give it again in Settings."));
    QPushButton* give = card->givePasswordButton(lessons);
    ASSERT_TRUE(give);
    EXPECT_EQ(give->text(), QStringLiteral("Give Password…"));

    // Given through the password dialog, the new password goes to the keyring and the
    // calendars are read again at once.
    give->click();
    const QPointer<CalDavPasswordDialog> asking = view->findChild<CalDavPasswordDialog*>();
    ASSERT_TRUE(asking && asking->isVisible());
    asking->passwordField()->setText(newPassword);
    asking->saveButton()->click();
    // Accepted, it closes and is deleted.
    ASSERT_TRUE(waitUntil([&] { return !asking; }, 15s)) << asking->message().toStdString();
    settle();
    const Date given = simulated.clock->now();
    ASSERT_TRUE(tickUntil(given + 2, [&] {
        return stateOf(lessons).state() == CalendarSourceStatus::State::ok &&
               stateOf(family).state() == CalendarSourceStatus::State::ok;
    })) << stateOf(lessons).failure.toStdString();
    EXPECT_TRUE(driver->failingCalendars().isEmpty());
    EXPECT_FALSE(card->givePasswordButton(lessons));
    EXPECT_EQ(inKeyring(account), CalDavPasswords::Lookup(std::optional(newPassword)));

    // The password stays while a calendar of the account does, and goes with the last one.
    ASSERT_TRUE(removeButton(family));
    removeButton(family)->click();
    settle();
    EXPECT_EQ(inKeyring(account), CalDavPasswords::Lookup(std::optional(newPassword)));
    ASSERT_TRUE(removeButton(lessons));
    removeButton(lessons)->click();
    ASSERT_TRUE(waitUntil(
        [&] {
            return !logger->latestLines()
                        .filter(QStringLiteral("caldav password forgotten account=") +
                                DebugLogService::quoted(account))
                        .isEmpty();
        },
        15s));
    EXPECT_EQ(inKeyring(account), CalDavPasswords::Lookup(std::optional<QString>()));
    EXPECT_TRUE(driver->settings()->calendarSources().isEmpty());

    // Neither password is in any file under the home: the settings, the log, the calendars'
    // saved objects, nor the keyring's own file.
    const auto [holding, searched] = filesHolding({password, newPassword});
    EXPECT_TRUE(holding.isEmpty()) << holding.join(u' ').toStdString();
    EXPECT_TRUE(QFileInfo::exists(keyring->loginKeyringFile()));
    EXPECT_GT(searched, 3);
}

INSTANTIATE_TEST_SUITE_P(Desktops, CalDavAccountFromSettings, testing::ValuesIn(desktops),
                         [](const testing::TestParamInfo<Desktop>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace tavrin
