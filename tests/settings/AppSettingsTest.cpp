#include "settings/AppSettings.h"

#include "model/SettableDateProvider.h"

#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

// Records every configure() call instead of touching the autostart folder.
class RecordingLaunchAtLogin final : public LaunchAtLogin {
public:
    QList<bool> calls;
    void configure(bool enabled) override { calls.append(enabled); }
};

class AppSettingsTest : public testing::Test {
protected:
    QString settingsPath() const { return folder.filePath(QStringLiteral("Tavrin.conf")); }

    // A store on the test's settings file with the given values already in it.
    std::shared_ptr<QSettings> store(const QVariantMap& values = {}) {
        auto settings = std::make_shared<QSettings>(settingsPath(), QSettings::NativeFormat);
        for (auto it = values.begin(); it != values.end(); ++it)
            settings->setValue(it.key(), it.value());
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

    std::unique_ptr<AppSettings> make(std::shared_ptr<QSettings> settings) {
        return std::make_unique<AppSettings>(std::move(settings), launch, clock);
    }

    QTemporaryDir dir{test::testHome() + QStringLiteral("/settings-XXXXXX")};
    QDir folder{dir.path()};
    std::shared_ptr<RecordingLaunchAtLogin> launch = std::make_shared<RecordingLaunchAtLogin>();
    std::shared_ptr<SettableDateProvider> clock =
        std::make_shared<SettableDateProvider>(test::at(2026, 3, 2, 9, 15, 30, QTimeZone::utc()));
};

const ManualLessonEntry anna{
    QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")),
    QStringLiteral("Anna"), TeachingPlatform::zoom,
    Date::fromSecondsSinceReferenceDate(794131200.5), 45};

TEST_F(AppSettingsTest, firstLaunchKeepsTheDefaultsAndWritesOnlyStartAtLogin) {
    const auto settings = make(store());
    EXPECT_EQ(settings->notificationDuration(), 10.0);
    EXPECT_TRUE(settings->playsSound());
    EXPECT_EQ(settings->notificationPosition(), NotificationPosition::center);
    EXPECT_FALSE(settings->hasCompletedWelcome());
    EXPECT_TRUE(settings->manualLessons().isEmpty());
    EXPECT_TRUE(settings->startAtLogin());
    EXPECT_EQ(launch->calls, QList<bool>{true});
    EXPECT_EQ(stored().keys(), QStringList{QStringLiteral("startAtLogin")});
    EXPECT_TRUE(stored().value(QStringLiteral("startAtLogin")).toBool());
    EXPECT_TRUE(settings->preservedManualLessonsPath().isEmpty());
}

TEST_F(AppSettingsTest, readsStoredValuesAndWritesThemBack) {
    const QByteArray lessons = ManualLessonEntry::encodeList({anna});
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
    EXPECT_EQ(stored().value(QStringLiteral("notificationDuration")).toDouble(), 3.0);
    EXPECT_EQ(stored().value(QStringLiteral("manualLessons")).toByteArray(), lessons);
}

TEST_F(AppSettingsTest, positionThatIsNoRawValueFallsBackAndStaysStored) {
    for (const QString& raw : {QStringLiteral("middle"), QStringLiteral("Center"), QString()}) {
        const auto settings = make(store({{QStringLiteral("notificationPosition"), raw}}));
        EXPECT_EQ(settings->notificationPosition(), NotificationPosition::center);
        EXPECT_EQ(stored().value(QStringLiteral("notificationPosition")).toString(), raw);
    }
}

TEST_F(AppSettingsTest, everyAssignmentWritesBackAndNotifiesEvenWhenUnchanged) {
    const auto settings = make(store());
    const auto reopened = [&] { return std::make_unique<AppSettings>(store(), launch); };
    int notifications = 0;
    const auto count = [&] { ++notifications; };
    for (auto signal :
         {&AppSettings::notificationDurationChanged, &AppSettings::startAtLoginChanged,
          &AppSettings::playsSoundChanged, &AppSettings::notificationPositionChanged,
          &AppSettings::hasCompletedWelcomeChanged, &AppSettings::manualLessonsChanged})
        QObject::connect(settings.get(), signal, count);

    for (int round = 0; round < 2; ++round) {
        settings->setNotificationDuration(7.5);
        settings->setStartAtLogin(false);
        settings->setPlaysSound(false);
        settings->setNotificationPosition(NotificationPosition::topRight);
        settings->setHasCompletedWelcome(true);
        settings->setManualLessons({anna});
    }
    EXPECT_EQ(notifications, 12);
    EXPECT_EQ(launch->calls, (QList<bool>{true, false, false}));
    EXPECT_EQ(stored().value(QStringLiteral("notificationPosition")).toString(),
              QStringLiteral("topRight"));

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

TEST_F(AppSettingsTest, unreadableManualLessonsArePreservedOnceAndThenReplaced) {
    // One entry lacks "durationMinutes": the whole array is unreadable.
    const QByteArray unreadable =
        R"([{"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","studentName":"Anna",)"
        R"("platform":"Zoom","startTime":794131200.5}])";
    const auto settings = make(store({{QStringLiteral("manualLessons"), unreadable}}));
    EXPECT_TRUE(settings->manualLessons().isEmpty());
    EXPECT_EQ(stored().value(QStringLiteral("manualLessons")).toByteArray(), unreadable);

    const QString preserved = settings->preservedManualLessonsPath();
    EXPECT_EQ(preserved,
              folder.filePath(QStringLiteral("manualLessons-unreadable-20260302T091530Z.json")));
    QFile copy(preserved);
    ASSERT_TRUE(copy.open(QIODevice::ReadOnly));
    EXPECT_EQ(copy.readAll(), unreadable);
    EXPECT_EQ(AppSettings::preservedManualLessonsLogMessage(preserved),
              QStringLiteral("manual lessons unreadable, preserved path=") + preserved);

    // The next launch finds the same bytes already kept.
    clock->advance(3600);
    EXPECT_EQ(make(store())->preservedManualLessonsPath(), preserved);

    // Other unreadable bytes in the same second get a copy of their own.
    clock->advance(-3600);
    const auto other = make(store({{QStringLiteral("manualLessons"), QByteArray("{}")}}));
    EXPECT_NE(other->preservedManualLessonsPath(), preserved);
    EXPECT_EQ(folder.entryList({QStringLiteral("manualLessons-unreadable-*")}).size(), 2);

    other->setManualLessons({anna});
    EXPECT_EQ(ManualLessonEntry::decodeList(
                  stored().value(QStringLiteral("manualLessons")).toByteArray()),
              QList<ManualLessonEntry>{anna});
    EXPECT_TRUE(QFile::exists(preserved));
}

TEST_F(AppSettingsTest, defaultStoreIsTheNativeFileUnderTheConfigHome) {
    const auto settings = std::make_unique<AppSettings>(std::make_shared<QSettings>(), launch);
    settings->setManualLessons({anna});
    const QString expected =
        qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/Tavrin/Tavrin.conf");
    EXPECT_EQ(settings->fileName(), expected);
    QFile file(expected);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray text = file.readAll();
    EXPECT_TRUE(text.contains("startAtLogin=true")) << text.toStdString();
    EXPECT_TRUE(text.contains("manualLessons=\"@ByteArray([{")) << text.toStdString();
}

} // namespace
} // namespace tavrin
