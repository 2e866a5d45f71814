/*
 * Checks what AppSettings reads from its file, what it falls back to, and what it writes. Most
 * tests prepare the file with store(), build the settings with make() and read the file back with
 * stored() or as bytes. Two rules run through them: starting up leaves the file as it is, even
 * where a value is unusable, and a setter changes its own key alone. Manual lessons that cannot be
 * decoded are copied to a file beside the settings, named after the clock's time. A recording
 * LaunchAtLogin and a settable clock stand in for the autostart folder and the time.
 */
#include "settings/AppSettings.h"

#include "model/SettableDateProvider.h"
#include "settings/SettingsFileWriter.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>

namespace tavrin {
namespace {

// Records every configure() call instead of touching the autostart folder.
class RecordingLaunchAtLogin final : public LaunchAtLogin {
public:
    // Keeps the arguments in order, so a test can check how often configure() was called as well
    // as with what.
    QList<bool> calls;
    void configure(bool enabled) override { calls.append(enabled); }
};

// Keeps one settings file for the whole test. Calling make() again on that file plays the part of
// the next launch, with the same recorder and clock.
class AppSettingsTest : public testing::Test {
protected:
    QString settingsPath() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }

    // A store on the test's settings file with the given values already in it.
    std::shared_ptr<QSettings> store(const QVariantMap& values = {}) {
        // Values are added to what the file already holds, so store() without arguments opens the
        // file as an earlier step left it.
        auto settings = std::make_shared<QSettings>(settingsPath(), QSettings::NativeFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings->setValue(it.key(), it.value());
        // Puts the values on disk before AppSettings is built. With no values there is nothing to
        // write, and no file comes into being.
        settings->sync();
        return settings;
    }

    // What a fresh reader finds in the settings file.
    QVariantMap stored() const {
        QSettings reader(settingsPath(), QSettings::NativeFormat);
        QVariantMap values;
        for (const QString& key : reader.allKeys())
            values.insert(key, reader.value(key));
        return values;
    }

    // The recorder is shared by the stores made in one test, so its list grows with every make()
    // unless the test clears it.
    std::unique_ptr<AppSettings> make(std::shared_ptr<QSettings> settings) {
        return std::make_unique<AppSettings>(std::move(settings), launch, clock);
    }

    // Has to stay above folder, which is built from its path.
    QTemporaryDir dir{test::testHome() + QStringLiteral("/settings-XXXXXX")};
    QDir folder{dir.path()};
    std::shared_ptr<RecordingLaunchAtLogin> launch = std::make_shared<RecordingLaunchAtLogin>();
    // 09:15:30 UTC on 2 March 2026, which turns up as 20260302T091530Z in the name of a preserved
    // copy.
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 15, 30, QTimeZone::utc()));
};

// The start has half a second in it, so a round trip that rounds to whole seconds would fail the
// comparisons.
const ManualLessonEntry anna{
    QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")),
    QStringLiteral("Anna"), TeachingPlatform::zoom,
    Date::fromSecondsSinceReferenceDate(794131200.5), 45};

TEST_F(AppSettingsTest, firstLaunchKeepsTheDefaultsAndWritesNothing) {
    const auto settings = make(store());
    EXPECT_EQ(settings->notificationDuration(), 10.0);
    EXPECT_TRUE(settings->playsSound());
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::center);
    EXPECT_FALSE(settings->hasCompletedWelcome());
    EXPECT_TRUE(settings->manualLessons().isEmpty());
    EXPECT_TRUE(settings->startAtLogin());
    // The launch setting is applied once on construction, also when its value is just the default.
    EXPECT_EQ(launch->calls, QList<bool>{true});
    // Defaults live in the code; writing them out would create the file on the first launch.
    EXPECT_FALSE(QFile::exists(settingsPath()));
    EXPECT_TRUE(settings->preservedManualLessonsPath().isEmpty());
}

TEST_F(AppSettingsTest, readsStoredValues) {
    const QByteArray lessons = ManualLessonEntry::encodeList({anna});
    // Every value here differs from its default, so a key that is not read shows up.
    const auto settings = make(store({{QStringLiteral("notificationDuration"), 3.0},
                                      {QStringLiteral("playsSound"), false},
                                      {QStringLiteral("notificationPosition"), "bottomLeft"},
                                      {QStringLiteral("startAtLogin"), false},
                                      {QStringLiteral("hasCompletedWelcome"), true},
                                      {QStringLiteral("manualLessons"), lessons}}));
    EXPECT_EQ(settings->notificationDuration(), 3.0);
    EXPECT_FALSE(settings->playsSound());
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::bottomLeft);
    EXPECT_FALSE(settings->startAtLogin());
    EXPECT_EQ(launch->calls, QList<bool>{false});
    EXPECT_TRUE(settings->hasCompletedWelcome());
    EXPECT_EQ(settings->manualLessons(), QList<ManualLessonEntry>{anna});
    // Reading must not convert or rewrite what is stored, so number and lessons are looked up in
    // the file again.
    EXPECT_EQ(stored().value(QStringLiteral("notificationDuration")).toDouble(), 3.0);
    EXPECT_EQ(stored().value(QStringLiteral("manualLessons")).toByteArray(), lessons);
}

TEST_F(AppSettingsTest, positionThatIsNoRawValueFallsBackAndStaysStored) {
    // An unknown word, a known word in the wrong case and an empty text: names are matched
    // exactly, and a miss gives center.
    for (const QString& raw : {QStringLiteral("middle"), QStringLiteral("Center"), QString()}) {
        const auto settings = make(store({{QStringLiteral("notificationPosition"), raw}}));
        EXPECT_EQ(settings->notificationPosition(), NotificationPosition::center);
        EXPECT_EQ(stored().value(QStringLiteral("notificationPosition")).toString(), raw);
    }
}

// "openMeetingsIn": the app by default; a value that is none of the two falls back to it and
// stays in the file as written, until the teacher chooses.
TEST_F(AppSettingsTest, whereMeetingsOpenIsReadWrittenAndFallsBackToTheApp) {
    // An invalid QVariant stands for a missing key. "Browser" shows that case counts, since it
    // gives the app and not the browser.
    const std::pair<QVariant, MeetingOpening> cases[] = {
        {QVariant(), MeetingOpening::appWhenInstalled},
        {"browser", MeetingOpening::browser},
        {" app ", MeetingOpening::appWhenInstalled},
        {"Browser", MeetingOpening::appWhenInstalled},
        {"zoom", MeetingOpening::appWhenInstalled},
    };
    for (const auto& [raw, expected] : cases) {
        // Clears what the previous round wrote. On the first round there is no file, and the
        // failed removal does not matter.
        QFile::remove(settingsPath());
        const auto settings =
            make(raw.isValid() ? store({{QStringLiteral("openMeetingsIn"), raw}}) : store());
        EXPECT_EQ(settings->openMeetingsIn(), expected) << raw.toString().toStdString();
        // For the missing key both sides are invalid, which shows that the default was not
        // written. The text " app " must keep its blanks.
        EXPECT_EQ(stored().value(QStringLiteral("openMeetingsIn")), raw);
    }
    // The last round left "zoom" in the file, so the setter below replaces an unusable value.
    const auto settings = make(store());
    int notifications = 0;
    QObject::connect(settings.get(), &AppSettings::openMeetingsInChanged, [&] { ++notifications; });
    settings->setOpenMeetingsIn(MeetingOpening::browser);
    EXPECT_EQ(notifications, 1);
    EXPECT_EQ(stored().value(QStringLiteral("openMeetingsIn")).toString(), "browser");
    // Opens the file anew, as the next launch would.
    EXPECT_EQ(make(store())->openMeetingsIn(), MeetingOpening::browser);
}

// "remindsUntilJoined": off unless the teacher turned it on.
TEST_F(AppSettingsTest, theStayingReminderIsOffUntilTurnedOn) {
    EXPECT_FALSE(make(store())->remindsUntilJoined());
    // "maybe" is neither yes nor no, so the default, off, applies.
    EXPECT_FALSE(
        make(store({{QStringLiteral("remindsUntilJoined"), "maybe"}}))->remindsUntilJoined());
    EXPECT_TRUE(make(store({{QStringLiteral("remindsUntilJoined"), "yes"}}))->remindsUntilJoined());
    const auto settings = make(store());
    // The file held "yes" until now. Turning it off writes false out and does not just drop the
    // key.
    settings->setRemindsUntilJoined(false);
    EXPECT_EQ(stored().value(QStringLiteral("remindsUntilJoined")).toString(), "false");
}

// "joinShortcut": Ctrl+Alt+J until the teacher writes other keys, or none (empty).
TEST_F(AppSettingsTest, theJoinShortcutIsCtrlAltJUntilChanged) {
    EXPECT_EQ(make(store())->joinShortcut(), QStringLiteral("Ctrl+Alt+J"));
    const auto settings = make(store());
    // An empty text is a choice of its own, no shortcut, and must not be taken for a missing key,
    // which gives Ctrl+Alt+J.
    settings->setJoinShortcut(QString());
    EXPECT_EQ(make(store())->joinShortcut(), QString());
    // The blanks are cut before writing, so the file holds Meta+F5.
    settings->setJoinShortcut(QStringLiteral(" Meta+F5 "));
    EXPECT_EQ(stored().value(QStringLiteral("joinShortcut")).toString(), "Meta+F5");
    EXPECT_EQ(make(store())->joinShortcut(), QStringLiteral("Meta+F5"));
}

TEST_F(AppSettingsTest, everyAssignmentWritesBackAndNotifiesEvenWhenUnchanged) {
    const auto settings = make(store());
    // Leaves out the clock, which matters only for naming preserved copies.
    const auto reopened = [&] { return std::make_unique<AppSettings>(store(), launch); };
    int notifications = 0;
    const auto count = [&] { ++notifications; };
    // These signals share one pointer-to-member type, which lets them stand in one braced list.
    for (auto signal :
         {&AppSettings::notificationDurationChanged, &AppSettings::startAtLoginChanged,
          &AppSettings::playsSoundChanged, &AppSettings::notificationPositionChanged,
          &AppSettings::hasCompletedWelcomeChanged, &AppSettings::manualLessonsChanged})
        QObject::connect(settings.get(), signal, count);

    // The second round assigns the same values again, to show that a setter does not skip an
    // unchanged value.
    for (int round = 0; round < 2; ++round) {
        settings->setNotificationDuration(7.5);
        settings->setStartAtLogin(false);
        settings->setPlaysSound(false);
        settings->setNotificationPosition(NotificationPosition::topRight);
        settings->setHasCompletedWelcome(true);
        settings->setManualLessons({anna});
    }
    // Six setters in two rounds give 12.
    EXPECT_EQ(notifications, 12);
    // The first true comes from construction with the default; each round then adds one false.
    EXPECT_EQ(launch->calls, (QList<bool>{true, false, false}));
    EXPECT_EQ(stored().value(QStringLiteral("notificationPosition")).toString(),
              QStringLiteral("topRight"));

    // Drops the calls so far, so that the check at the end sees just the one made by the new
    // store.
    launch->calls.clear();
    const auto again = reopened();
    EXPECT_EQ(again->notificationDuration(), 7.5);
    EXPECT_FALSE(again->startAtLogin());
    EXPECT_FALSE(again->playsSound());
    EXPECT_EQ(again->notificationPosition(), NotificationPosition::topRight);
    EXPECT_TRUE(again->hasCompletedWelcome());
    EXPECT_EQ(again->manualLessons(), QList<ManualLessonEntry>{anna});
    EXPECT_EQ(launch->calls, QList<bool>{false});
}

TEST_F(AppSettingsTest, aDurationOutOfRangeIsUnreadableAndPreserved) {
    // This is well-formed JSON with all its fields; the -45 minutes alone make it unreadable.
    const QByteArray negative =
        R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","studentName":"Anna",)"
        R"("platform":"Zoom","startTime":794131200.5,"durationMinutes":-45}])";
    const auto settings = make(store({{QStringLiteral("manualLessons"), negative}}));
    EXPECT_TRUE(settings->manualLessons().isEmpty());
    // If no copy was made the path is empty and opening it fails, so the test stops here.
    QFile copy(settings->preservedManualLessonsPath());
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), negative);
}

TEST_F(AppSettingsTest, unreadableManualLessonsArePreservedOnceAndThenReplaced) {
    // One entry lacks "durationMinutes": the whole array is unreadable.
    const QByteArray unreadable =
        R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","studentName":"Anna",)"
        R"("platform":"Zoom","startTime":794131200.5}])";
    // One bad entry discards the whole list, so a lesson is never dropped silently from a list
    // that otherwise loads.
    const auto settings = make(store({{QStringLiteral("manualLessons"), unreadable}}));
    EXPECT_TRUE(settings->manualLessons().isEmpty());
    // The unreadable bytes also stay in the settings file until new lessons are set.
    EXPECT_EQ(stored().value(QStringLiteral("manualLessons")).toByteArray(), unreadable);

    const QString preserved = settings->preservedManualLessonsPath();
    // The copy lies beside the settings file and carries the clock's time in UTC.
    EXPECT_EQ(preserved,
              folder.filePath(QStringLiteral("manualLessons-unreadable-20260302T091530Z.json")));
    QFile copy(preserved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), unreadable);
    EXPECT_EQ(AppSettings::preservedManualLessonsLogMessage(preserved),
              QStringLiteral("manual lessons unreadable, preserved path=") + preserved);

    // The next launch finds the same bytes already kept.
    clock->advance(3600);
    // The clock is an hour further on, yet the old path comes back: a copy is recognized by its
    // bytes, not by its time. Otherwise each launch would add another one.
    EXPECT_EQ(make(store())->preservedManualLessonsPath(), preserved);

    // Other unreadable bytes in the same second get a copy of their own.
    clock->advance(-3600);
    // The clock is back at 09:15:30, so the plain name is taken by a copy with other bytes. An
    // object in place of an array is unreadable too, and its copy needs a different name.
    const auto other = make(store({{QStringLiteral("manualLessons"), QByteArray("{}")}}));
    EXPECT_NE(other->preservedManualLessonsPath(), preserved);
    EXPECT_EQ(folder.entryList({QStringLiteral("manualLessons-unreadable-*")}).size(), 2);

    // Setting lessons replaces the unreadable value in the settings, while the copy made earlier
    // stays on disk.
    other->setManualLessons({anna});
    EXPECT_EQ(ManualLessonEntry::decodeList(
                  stored().value(QStringLiteral("manualLessons")).toByteArray()),
              QList<ManualLessonEntry>{anna});
    EXPECT_TRUE(QFile::exists(preserved));
}

TEST_F(AppSettingsTest, defaultStoreIsTheNativeFileUnderTheConfigHome) {
    // Without a path, QSettings takes the file's place from the application's organization and
    // name, so this test writes under XDG_CONFIG_HOME and not in the fixture's folder.
    const auto settings = std::make_unique<AppSettings>(std::make_shared<QSettings>(), launch);
    settings->setManualLessons({anna});
    const QString expected =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tavrin/Tavrin.conf");
    EXPECT_EQ(settings->fileName(), expected);
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    // Pins the form in which QSettings stores a byte array, which SettingsFileWriter has to match
    // for the value to be read back.
    EXPECT_TRUE(text.contains("manualLessons=\"@ByteArray([{")) << text.toStdString();
}

// Gives empty bytes when the file cannot be opened, so a missing file and an empty one look alike.
QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file mixes usable values, unusable ones, a comment, a line that is no setting and a second
// section with a key of the same name.
TEST_F(AppSettingsTest, aHandEditedFileIsReadBackByteForByteAfterAStart) {
    const QByteArray handEdited = "# set by hand\n"
                                  "[General]\n"
                                  "notificationDuration=7,5\n"
                                  "playsSound=no\n"
                                  "startAtLogin=off\n"
                                  "hasCompletedWelcome = Yes\n"
                                  "notificationPosition=middle\n"
                                  "a line that is no setting\n"
                                  "\n"
                                  "[Other]\n"
                                  "playsSound=kept\n";
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(handEdited);
    file.close();

    const auto settings =
        make(std::make_shared<QSettings>(settingsPath(), QSettings::NativeFormat));
    // 7,5 has a decimal comma, which QSettings splits into a list of two texts, so it is no number
    // and the default of 10 holds.
    EXPECT_EQ(settings->notificationDuration(), 10.0);
    EXPECT_FALSE(settings->playsSound());
    EXPECT_FALSE(settings->startAtLogin());
    EXPECT_EQ(launch->calls, QList<bool>{false});
    // The blanks around the equals sign and the capital letter do not matter.
    EXPECT_TRUE(settings->hasCompletedWelcome());
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::center);
    EXPECT_EQ(contents(settingsPath()), handEdited);

    // The teacher's own changes are written, each on its own line; the rest stays.
    settings->setPlaysSound(true);
    settings->setNotificationPosition(NotificationPosition::topRight);
    settings->setManualLessons({anna});
    // The expected text is the hand-written one with just the changed lines swapped, so a
    // reordered key or a lost comment fails the comparison.
    QByteArray expected = handEdited;
    // Matches in [General] alone; the key of the same name under [Other] has the value kept and
    // must stay so.
    expected.replace("playsSound=no\n", "playsSound=true\n");
    expected.replace("notificationPosition=middle\n", "notificationPosition=topRight\n");
    // A key that is new to the file goes after the last filled line of [General], before the blank
    // line that sets off [Other].
    expected.replace("a line that is no setting\n",
                     "a line that is no setting\n" +
                         SettingsFileWriter::encodedLine(QStringLiteral("manualLessons"),
                                                         ManualLessonEntry::encodeList({anna})) +
                         "\n");
    EXPECT_EQ(contents(settingsPath()), expected);
    EXPECT_EQ(stored().value(QStringLiteral("manualLessons")).toByteArray(),
              ManualLessonEntry::encodeList({anna}));
    EXPECT_EQ(make(store())->manualLessons(), QList<ManualLessonEntry>{anna});
}

TEST_F(AppSettingsTest, aChangeToAFileWithoutAGeneralSectionStartsOne) {
    QFile file(settingsPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[Other]\nx=1\n");
    file.close();
    // The store is a temporary and is gone when this statement ends, before the file is read.
    make(std::make_shared<QSettings>(settingsPath(), QSettings::NativeFormat))
        ->setNotificationDuration(5);
    // The new section goes to the top, set off by a blank line, and [Other] stays as it was. The
    // number 5 is written without decimals.
    EXPECT_EQ(contents(settingsPath()), "[General]\nnotificationDuration=5\n\n[Other]\nx=1\n");
}

// A text as it stands in the file and what readBool() and readDouble() make of it; nullopt means
// that it is no value of that kind. The two are independent: 0 is both false and 0.0.
struct StoredText {
    const char* name;
    QByteArray text;
    std::optional<bool> boolean;
    std::optional<double> number;
};

// The quotes make the empty text visible in a failure message.
void PrintTo(const StoredText& stored, std::ostream* os) {
    *os << '"' << stored.text.toStdString() << '"';
}

class StoredTextTest : public testing::TestWithParam<StoredText> {};

TEST_P(StoredTextTest, readsAsTheTeacherMeantOrNotAtAll) {
    QTemporaryDir dir(test::testHome() + QStringLiteral("/stored-XXXXXX"));
    const QString path = dir.filePath(QStringLiteral("Tavrin.conf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The text goes through a real file so that the parsing done by QSettings is part of the test;
    // that is where 7,5 turns into a list.
    file.write("[General]\nvalue=" + GetParam().text + "\n");
    file.close();
    const QVariant value = QSettings(path, QSettings::NativeFormat).value(QStringLiteral("value"));
    EXPECT_EQ(AppSettings::readBool(value), GetParam().boolean);
    EXPECT_EQ(AppSettings::readDouble(value), GetParam().number);
}

// nan and inf count as numbers for Qt's own conversion, but a setting has to be finite, so both
// give nullopt. 7.5 is a number and no boolean; of the numbers here, just 0 and 1 are both.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoredTextTest,
    testing::Values(
        StoredText{"no", "no", false, std::nullopt}, StoredText{"Off", "Off", false, std::nullopt},
        StoredText{"false", "false", false, std::nullopt}, StoredText{"zero", "0", false, 0.0},
        StoredText{"YES", "YES", true, std::nullopt}, StoredText{"on", "on", true, std::nullopt},
        StoredText{"true", "true", true, std::nullopt}, StoredText{"one", "1", true, 1.0},
        StoredText{"decimalComma", "7,5", std::nullopt, std::nullopt},
        StoredText{"decimalPoint", "7.5", std::nullopt, 7.5},
        StoredText{"word", "maybe", std::nullopt, std::nullopt},
        StoredText{"notANumber", "nan", std::nullopt, std::nullopt},
        StoredText{"infinite", "inf", std::nullopt, std::nullopt},
        StoredText{"empty", "", std::nullopt, std::nullopt}),
    [](const testing::TestParamInfo<StoredText>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tavrin
