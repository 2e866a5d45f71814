#include "sources/ManualLessonEntry.h"

#include "TestEnvironment.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <gtest/gtest.h>

namespace tavrin {
namespace {

QByteArray fixture(const QString& name) {
    QFile file(QStringLiteral(TAVRIN_TEST_DATA_DIR "/manual/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
    return file.readAll();
}

const QByteArray validEntry =
    R"({"id":"E621E1F8-C36C-495A-93FC-0C247A3E6E5F","studentName":"Anna","platform":"Zoom",)"
    R"("startTime":794131200.5,"durationMinutes":45})";

// validEntry with one key's value replaced (or the key removed when value is empty).
QByteArray withKey(const QString& key, const QByteArray& value) {
    QJsonObject object = QJsonDocument::fromJson(validEntry).object();
    if (value.isEmpty())
        object.remove(key);
    else
        object[key] = QJsonDocument::fromJson("[" + value + "]").array().first();
    return QJsonDocument(QJsonArray{object}).toJson();
}

TEST(ManualLessonEntryTest, readsAHandWrittenArrayAndWritesTheSameForm) {
    const QByteArray handWritten = fixture(QStringLiteral("lessons.json"));
    const auto entries = ManualLessonEntry::decodeList(handWritten);
    ASSERT_TRUE(entries) << entries.error().localizedDescription().toStdString();
    const QList<ManualLessonEntry> expected{
        {QUuid::fromString(QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F")),
         QStringLiteral("Anna"), TeachingPlatform::zoom, test::at(2026, 3, 2, 9, 0, 0.5), 45},
        {QUuid::fromString(QStringLiteral("0B9C3D2A-1F4E-4C6B-8A7D-9E5F3A2B1C0D")),
         QStringLiteral("Ben / Group \"B\" 李"), TeachingPlatform::microsoftTeams,
         test::at(2026, 3, 2, 10, 30), 60},
    };
    EXPECT_EQ(*entries, expected);

    const QByteArray written = ManualLessonEntry::encodeList(*entries);
    EXPECT_EQ(QJsonDocument::fromJson(written), QJsonDocument::fromJson(handWritten));
    EXPECT_EQ(ManualLessonEntry::decodeList(written), entries);
}

TEST(ManualLessonEntryTest, writesTheIdInUpperCaseAndTheStartSince2001) {
    const ManualLessonEntry entry{
        QUuid::fromString(QStringLiteral("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")),
        QStringLiteral("Anna"), TeachingPlatform::lingoAce, Date(978307200.0 + 12.25), 30};
    const QJsonObject object = entry.toJson();
    EXPECT_EQ(object.value(QStringLiteral("id")).toString(),
              QStringLiteral("E621E1F8-C36C-495A-93FC-0C247A3E6E5F"));
    EXPECT_EQ(object.value(QStringLiteral("platform")).toString(), QStringLiteral("LingoAce"));
    EXPECT_EQ(object.value(QStringLiteral("startTime")).toDouble(), 12.25);
    EXPECT_EQ(object.value(QStringLiteral("durationMinutes")).toInt(), 30);
    EXPECT_EQ(object.size(), 5);
}

TEST(ManualLessonEntryTest, emptyListIsAnEmptyArray) {
    EXPECT_EQ(ManualLessonEntry::encodeList({}), QByteArray("[]"));
    EXPECT_EQ(ManualLessonEntry::decodeList("[]"), QList<ManualLessonEntry>{});
}

TEST(ManualLessonEntryTest, startThatIsNoNumberCannotBeEncoded) {
    ManualLessonEntry entry;
    entry.startTime = Date(std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(ManualLessonEntry::encodeList({entry}).isEmpty());
}

struct DecodeCase {
    const char* name;
    QByteArray data;
    bool readable;
};

class ManualLessonDecodeTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(ManualLessonDecodeTest, anyBadEntryMakesTheWholeArrayUnreadable) {
    const auto decoded = ManualLessonEntry::decodeList(GetParam().data);
    EXPECT_EQ(decoded.has_value(), GetParam().readable);
    if (!decoded) {
        EXPECT_EQ(decoded.error().kind(), Error::Kind::dataCorrupted);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManualLessonDecodeTest,
    testing::Values(
        DecodeCase{"valid", "[" + validEntry + "]", true},
        DecodeCase{"lowerCaseId", withKey("id", R"("e621e1f8-c36c-495a-93fc-0c247a3e6e5f")"), true},
        DecodeCase{"integralMinutesAsFloat", withKey("durationMinutes", "45.0"), true},
        DecodeCase{"extraKeyIgnored", withKey("colour", R"("red")"), true},
        DecodeCase{"missingId", withKey("id", ""), false},
        DecodeCase{"missingStudentName", withKey("studentName", ""), false},
        DecodeCase{"missingPlatform", withKey("platform", ""), false},
        DecodeCase{"missingStartTime", withKey("startTime", ""), false},
        DecodeCase{"missingDurationMinutes", withKey("durationMinutes", ""), false},
        DecodeCase{"idNotUuid", withKey("id", R"("lesson-1")"), false},
        DecodeCase{"idWithBraces", withKey("id", R"("{E621E1F8-C36C-495A-93FC-0C247A3E6E5F}")"),
                   false},
        DecodeCase{"idNumber", withKey("id", "42"), false},
        DecodeCase{"nameNumber", withKey("studentName", "7"), false},
        DecodeCase{"nameNull", withKey("studentName", "null"), false},
        DecodeCase{"unknownPlatform", withKey("platform", R"("Skype")"), false},
        DecodeCase{"platformInOtherCase", withKey("platform", R"("zoom")"), false},
        DecodeCase{"startTimeString", withKey("startTime", R"("2026-03-02T09:00:00Z")"), false},
        DecodeCase{"fractionalMinutes", withKey("durationMinutes", "30.5"), false},
        DecodeCase{"minutesString", withKey("durationMinutes", R"("30")"), false},
        DecodeCase{"minutesTooLarge", withKey("durationMinutes", "1e12"), false},
        DecodeCase{"zeroMinutes", withKey("durationMinutes", "0"), true},
        DecodeCase{"aWholeDay", withKey("durationMinutes", "1440"), true},
        DecodeCase{"negativeMinutes", withKey("durationMinutes", "-45"), false},
        DecodeCase{"longerThanADay", withKey("durationMinutes", "1441"), false},
        DecodeCase{"largestInteger", withKey("durationMinutes", "2147483647"), false},
        DecodeCase{"oneBadAmongGood", "[" + validEntry + ",{\"id\":1}]", false},
        DecodeCase{"elementNotObject", "[" + validEntry + ",3]", false},
        DecodeCase{"objectNotArray", validEntry, false},
        DecodeCase{"notJson", "manual lessons", false},
        DecodeCase{"truncated", "[" + validEntry.left(40), false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ManualLessonEntryTest, makesALessonOfWholeMinutesWithThePlatformsProfile) {
    for (TeachingPlatform platform : allTeachingPlatforms()) {
        for (int minutes : {30, 45, 60}) {
            const ManualLessonEntry entry{QUuid::createUuid(), QStringLiteral("Anna"), platform,
                                          test::at(2026, 3, 2, 10, 0), minutes};
            const Lesson lesson = entry.makeLesson();
            EXPECT_EQ(lesson.id, entry.id);
            EXPECT_EQ(lesson.studentName, entry.studentName);
            EXPECT_EQ(lesson.platform, platform);
            EXPECT_EQ(lesson.startTime, entry.startTime);
            EXPECT_EQ(lesson.duration, minutes * 60.0);
            EXPECT_EQ(lesson.profile, PlatformProfile::defaults().value(platform));
        }
    }
}

TEST(ManualLessonEntryTest, meetingLinkIsAnOptionalKey) {
    // Without the key: no link, and writing adds none.
    const auto without = ManualLessonEntry::decodeList("[" + validEntry + "]");
    ASSERT_TRUE(without);
    EXPECT_TRUE(without->front().joinURL.isEmpty());
    EXPECT_FALSE(without->front().makeLesson().joinURL);
    EXPECT_FALSE(QJsonDocument::fromJson(ManualLessonEntry::encodeList(*without))
                     .array()
                     .first()
                     .toObject()
                     .contains("joinURL"));

    // With the key: read, written back, and the lesson carries the link.
    const QByteArray with = withKey("joinURL", R"("https://zoom.us/j/42")");
    const auto entries = ManualLessonEntry::decodeList(with);
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->front().joinURL, "https://zoom.us/j/42");
    EXPECT_EQ(entries->front().makeLesson().joinURL, QUrl("https://zoom.us/j/42"));
    EXPECT_EQ(QJsonDocument::fromJson(ManualLessonEntry::encodeList(*entries)),
              QJsonDocument::fromJson(with));
}

TEST(ManualLessonEntryTest, keysAReaderDoesNotKnowAreIgnored) {
    // How an entry written with a newer key still reads where that key is not known.
    const auto entries = ManualLessonEntry::decodeList(withKey("futureKey", R"({"a":1})"));
    ASSERT_TRUE(entries);
    EXPECT_EQ(entries->front().studentName, "Anna");
}

TEST(ManualLessonEntryTest, anUnsafeOrMistypedLinkNeverCostsTheLesson) {
    for (const QByteArray& value :
         {QByteArray(R"x("javascript:alert(1)")x"), QByteArray(R"("https://u:p@zoom.us/j/1")"),
          QByteArray("42"), QByteArray("null")}) {
        const auto entries = ManualLessonEntry::decodeList(withKey("joinURL", value));
        ASSERT_TRUE(entries) << value.toStdString();
        EXPECT_EQ(entries->front().studentName, "Anna");
        EXPECT_FALSE(entries->front().makeLesson().joinURL) << value.toStdString();
    }
}

} // namespace
} // namespace tavrin
