/*
 * Converts hand-entered lessons to and from their stored JSON, and into the Lesson type the
 * schedule works with. Reading is strict: field() finds a required key and hands its value to a
 * converter, and the first failure travels up through fromJson() and decodeList() unchanged. A
 * caller therefore gets the whole list or one error, never a partial list. Both directions share
 * the key constants, so they cannot drift apart.
 */
#include "sources/ManualLessonEntry.h"

#include "model/JoinLink.h"
#include "sources/OutsideInputLimits.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonParseError>
#include <cmath>
#include <limits>

namespace tavrin {

namespace {

// These names are part of the stored format. Renaming a required key makes lists saved earlier
// unreadable; renaming joinURL would silently drop their links, since its absence is no error.
const QString idKey = QStringLiteral("id");
const QString studentNameKey = QStringLiteral("studentName");
const QString platformKey = QStringLiteral("platform");
const QString startTimeKey = QStringLiteral("startTime");
const QString durationMinutesKey = QStringLiteral("durationMinutes");
const QString joinURLKey = QStringLiteral("joinURL");

// The returned std::unexpected converts to a std::expected of any value type, so all the readers
// here can share it.
std::unexpected<Error> corrupted(const QString& description) {
    return std::unexpected(Error(description, Error::Kind::dataCorrupted));
}

// The value under key, converted; a missing key is an error like a wrong type.
template <typename Convert>
auto field(const QJsonObject& object, const QString& key, Convert convert)
    -> decltype(convert(QJsonValue())) {
    // A key that holds null counts as present: its value goes on to convert.
    const auto found = object.find(key);
    if (found == object.end())
        return corrupted(QStringLiteral("No value associated with key \"%1\".").arg(key));
    return convert(*found);
}

// Only the canonical 8-4-4-4-12 form (either case) is a UUID here, as in the stored form.
std::expected<QUuid, Error> uuidFromJson(const QJsonValue& value) {
    const QString text = value.toString();
    const QUuid id = QUuid::fromString(text);
    // fromString() also reads the braced form, which the length check turns away at 38 characters.
    // Text it cannot read gives a null id, whose text then differs from the input.
    if (!value.isString() || text.size() != 36 ||
        id.toString(QUuid::WithoutBraces).compare(text, Qt::CaseInsensitive) != 0)
        return corrupted(QStringLiteral("Attempted to decode UUID from invalid UUID string."));
    return id;
}

// A JSON number that is integral and fits an int; 30.5 is the wrong type.
std::expected<int, Error> integerFromJson(const QJsonValue& value) {
    const double number = value.toDouble();
    if (!value.isDouble() || std::trunc(number) != number ||
        number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return corrupted(QStringLiteral("Expected an integer for \"durationMinutes\"."));
    return static_cast<int>(number);
}

// The message names studentName, so using this converter for another key would report the wrong
// field. An empty name is accepted.
std::expected<QString, Error> stringFromJson(const QJsonValue& value) {
    if (!value.isString())
        return corrupted(QStringLiteral("Expected a string for \"studentName\"."));
    return value.toString();
}

std::expected<Date, Error> startTimeFromJson(const QJsonValue& value) {
    if (!value.isDouble())
        return corrupted(QStringLiteral("Expected a number for \"startTime\"."));
    return Date::fromSecondsSinceReferenceDate(value.toDouble());
}

} // namespace

// Both ends count: 0 and 1440 pass, -1 and 1441 do not. encodeList() does not ask, so an entry has
// to be within the range before it is saved for the list to be readable again.
bool ManualLessonEntry::isDurationInRange(int minutes) {
    return minutes >= 0 && minutes <= limits::manualLessonMinutes;
}

Lesson ManualLessonEntry::makeLesson() const {
    const auto& profiles = PlatformProfile::defaults();
    // The duration changes from minutes to seconds here: 45 becomes 2700.0. A platform without a
    // default profile takes the one for onlineLesson.
    return Lesson{id,
                  studentName,
                  platform,
                  startTime,
                  durationMinutes * 60.0,
                  profiles.value(platform, profiles.value(TeachingPlatform::onlineLesson)),
                  JoinLink::fromText(joinURL)};
}

QJsonObject ManualLessonEntry::toJson() const {
    QJsonObject object{
        {idKey, id.toString(QUuid::WithoutBraces).toUpper()},
        {studentNameKey, studentName},
        {platformKey, tavrin::toJson(platform)},
        {startTimeKey, startTime.secondsSinceReferenceDate()},
        {durationMinutesKey, durationMinutes},
    };
    if (!joinURL.isEmpty())
        object.insert(joinURLKey, joinURL);
    return object;
}

// The fields are checked in a fixed order, so an entry with several bad ones reports only the
// first: id, name, platform, start, then duration.
std::expected<ManualLessonEntry, Error> ManualLessonEntry::fromJson(const QJsonObject& object) {
    const auto id = field(object, idKey, uuidFromJson);
    if (!id)
        return std::unexpected(id.error());
    const auto name = field(object, studentNameKey, stringFromJson);
    if (!name)
        return std::unexpected(name.error());
    const auto platform = field(object, platformKey, teachingPlatformFromJson);
    if (!platform)
        return std::unexpected(platform.error());
    const auto start = field(object, startTimeKey, startTimeFromJson);
    if (!start)
        return std::unexpected(start.error());
    const auto minutes = field(object, durationMinutesKey, integerFromJson);
    if (!minutes)
        return std::unexpected(minutes.error());
    if (!isDurationInRange(*minutes))
        return corrupted(
            QStringLiteral("\"durationMinutes\" %1 is out of range (0 to %2).")
                .arg(QString::number(*minutes), QString::number(limits::manualLessonMinutes)));
    // The link bypasses field(): a missing key or a value of another type gives an empty string
    // from toString(), which means no link.
    return ManualLessonEntry{*id,    *name,    *platform,
                             *start, *minutes, object.value(joinURLKey).toString()};
}

QByteArray ManualLessonEntry::encodeList(const QList<ManualLessonEntry>& entries) {
    QJsonArray array;
    for (const ManualLessonEntry& entry : entries) {
        // JSON has no NaN or infinity; Qt would write null, and startTimeFromJson() would then
        // reject the entire list on reading. The empty result differs from "[]", which is what an
        // empty list encodes to.
        if (!std::isfinite(entry.startTime.secondsSince1970()))
            return {};
        array.append(entry.toJson());
    }
    return QJsonDocument(array).toJson(QJsonDocument::Compact);
}

std::expected<QList<ManualLessonEntry>, Error>
ManualLessonEntry::decodeList(const QByteArray& data) {
    QJsonParseError parseError;
    // Empty data is a parse error, not an empty list, so a failed encodeList() result does not
    // read back as "no lessons".
    const QJsonDocument document = QJsonDocument::fromJson(data, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return corrupted(
            QStringLiteral("The given data was not valid JSON: %1").arg(parseError.errorString()));
    if (!document.isArray())
        return corrupted(QStringLiteral("Expected an array of manual lessons."));
    QList<ManualLessonEntry> entries;
    for (const QJsonValue& value : document.array()) {
        if (!value.isObject())
            return corrupted(QStringLiteral("Expected a manual lesson object."));
        auto entry = fromJson(value.toObject());
        // One bad entry discards those already read.
        if (!entry)
            return std::unexpected(entry.error());
        entries.append(*entry);
    }
    return entries;
}

} // namespace tavrin
