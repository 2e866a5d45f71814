#include "sources/CalendarLessonParser.h"

#include "model/JoinLink.h"
#include "model/MeetingService.h"
#include "sources/OutsideInputLimits.h"

#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStringList>
#include <QTextBoundaryFinder>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

namespace tavrin {

namespace {

// Words that mark an event as private time, matched as substrings of the lower-cased title.
const QStringList personalBlockers{
    QStringLiteral("appointment"), QStringLiteral("break"),    QStringLiteral("dentist"),
    QStringLiteral("doctor"),      QStringLiteral("gym"),      QStringLiteral("lunch"),
    QStringLiteral("personal"),    QStringLiteral("reminder"), QStringLiteral("travel")};

struct PlatformKeyword {
    QString keyword;
    TeachingPlatform platform;
};

// Searched in this order over the lower-cased title, location, notes and link; the first
// keyword found decides.
const QList<PlatformKeyword> platformKeywords{
    {QStringLiteral("lingoace"), TeachingPlatform::lingoAce},
    {QStringLiteral("lingo ace"), TeachingPlatform::lingoAce},
    {QStringLiteral("teams.microsoft.com"), TeachingPlatform::microsoftTeams},
    {QStringLiteral("microsoft teams"), TeachingPlatform::microsoftTeams},
    {QStringLiteral("ms teams"), TeachingPlatform::microsoftTeams},
    {QStringLiteral("zoom.us"), TeachingPlatform::zoom},
    {QStringLiteral("zoom.com"), TeachingPlatform::zoom},
    {QStringLiteral("zoom"), TeachingPlatform::zoom},
    {QStringLiteral("meet.google.com"), TeachingPlatform::googleMeet},
    {QStringLiteral("google meet"), TeachingPlatform::googleMeet},
};

const QString tuokeyun = QStringLiteral("\u62D3\u8BFE\u4E91");
const QString titleSeparators = QStringLiteral("-\u2013\u2014|\u2022:()[]\u3010\u3011");
const QString extraNameCharacters = QStringLiteral("-'()[]\u3010\u3011");

constexpr double minimumNameOnlyDuration = 600;
constexpr double maximumNameOnlyDuration = 5400;
constexpr qsizetype maximumNameOnlyLength = 48;

// Words removed from a student name after the platform's own name, in this order.
const QStringList removedNameWords{QStringLiteral("Online Lesson"),
                                   QStringLiteral("LingoAce"),
                                   QStringLiteral("Lingo Ace"),
                                   QStringLiteral("Microsoft Teams"),
                                   QStringLiteral("MS Teams"),
                                   QStringLiteral("Google Meet"),
                                   tuokeyun,
                                   QStringLiteral("Zoom"),
                                   QStringLiteral("Lesson"),
                                   QStringLiteral("Class"),
                                   QStringLiteral("ESL")};

std::optional<QString> personalBlocker(const QString& title) {
    const QString lowered = title.toLower();
    for (const QString& word : personalBlockers) {
        if (lowered.contains(word))
            return word;
    }
    return std::nullopt;
}

std::optional<PlatformKeyword> platformFor(const CalendarLessonEvent& event) {
    QStringList parts{event.title};
    if (event.location)
        parts.append(*event.location);
    if (event.notes)
        parts.append(*event.notes);
    if (event.url)
        parts.append(event.url->toString(QUrl::FullyEncoded));
    const QString joined = parts.join(QLatin1Char(' ')).toLower();
    for (const PlatformKeyword& entry : platformKeywords) {
        if (joined.contains(entry.keyword))
            return entry;
    }
    return std::nullopt;
}

bool isCJKUnifiedIdeograph(char32_t scalar) {
    return (scalar >= 0x3400 && scalar <= 0x4DBF) || (scalar >= 0x4E00 && scalar <= 0x9FFF) ||
           (scalar >= 0xF900 && scalar <= 0xFAFF) || (scalar >= 0x20000 && scalar <= 0x2A6DF) ||
           (scalar >= 0x2A700 && scalar <= 0x2EBEF) || (scalar >= 0x30000 && scalar <= 0x3134F);
}

// Letters and marks, decimal digits, white space other than line breaks, the extra name
// characters and CJK ideographs.
bool isAllowedNameCharacter(char32_t scalar) {
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Separator_Space:
        return true;
    default:
        break;
    }
    if (scalar == U'\t')
        return true;
    if (scalar <= 0xFFFF && extraNameCharacters.contains(QChar(static_cast<char16_t>(scalar))))
        return true;
    return isCJKUnifiedIdeograph(scalar);
}

qsizetype userPerceivedLength(const QString& text) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString describeScalar(char32_t scalar) {
    return QStringLiteral("\"%1\" (U+%2)")
        .arg(QString::fromUcs4(&scalar, 1),
             QString::number(static_cast<uint>(scalar), 16).toUpper().rightJustified(4, u'0'));
}

// Why an event without a platform is not a name-only lesson; nothing when it is one.
std::optional<QString> nameOnlyRejection(const CalendarLessonEvent& event) {
    const double duration = event.endDate - event.startDate;
    const qint64 minutes = static_cast<qint64>(std::floor(duration / 60));
    if (duration < minimumNameOnlyDuration)
        return QStringLiteral("too short for a name-only lesson (%1 min; 10 to 90 min needed)")
            .arg(minutes);
    if (duration > maximumNameOnlyDuration)
        return QStringLiteral("too long for a name-only lesson (%1 min; 10 to 90 min needed)")
            .arg(minutes);
    const QString title = event.title.trimmed();
    if (title.isEmpty())
        return QStringLiteral("empty title and no platform");
    if (const qsizetype length = userPerceivedLength(title); length > maximumNameOnlyLength)
        return QStringLiteral("not a name: %1 characters (at most 48)").arg(length);
    if (const auto blocker = personalBlocker(title))
        return QStringLiteral("blocker word \"%1\" in the title").arg(*blocker);
    if (title.toLower().contains(QStringLiteral("meeting")))
        return QStringLiteral("\"meeting\" in the title");
    for (const char32_t scalar : title.toUcs4()) {
        if (!isAllowedNameCharacter(scalar))
            return QStringLiteral("not a name: character %1").arg(describeScalar(scalar));
    }
    return std::nullopt;
}

// A text with its case and diacritics folded away, each folded unit remembering the span of
// the original text it came from. Folding works code point by code point, so a removal from
// the original is the same removal from the folded text: the text is folded once and every
// word is removed from that.
class FoldedText {
public:
    explicit FoldedText(const QString& original)
        : original_(original) {
        for (qsizetype index = 0; index < original.size();) {
            const qsizetype length =
                original.at(index).isHighSurrogate() && index + 1 < original.size() ? 2 : 1;
            for (const QChar unit : foldedCodePoint(original.mid(index, length))) {
                folded_.append(unit);
                originStart_.append(index);
                originEnd_.append(index + length);
            }
            index += length;
        }
    }

    const QString& folded() const { return folded_; }
    const QString& original() const { return original_; }

    // Removes every occurrence of the folded key, also inside words.
    void remove(const QString& key) {
        if (key.isEmpty())
            return;
        for (qsizetype from = 0, found; (found = folded_.indexOf(key, from)) >= 0;) {
            const qsizetype start = originStart_.at(found);
            const qsizetype end = originEnd_.at(found + key.size() - 1);
            removeOriginal(start, end);
            // Go on where the removed text was (units of its first code point that lay before
            // the match went with it), so that text joined by the removal is not matched again.
            from = std::min(found, folded_.size());
            while (from > 0 && originStart_.at(from - 1) >= start)
                --from;
        }
    }

    // A code point without its marks, case folded.
    static QString foldedCodePoint(const QString& codePoint) {
        QString bare;
        for (const QChar unit : codePoint.normalized(QString::NormalizationForm_D)) {
            if (!unit.isMark())
                bare.append(unit);
        }
        return bare.toCaseFolded();
    }

private:
    // Cuts original_[start, end) and the folded units that came from it.
    void removeOriginal(qsizetype start, qsizetype end) {
        original_.remove(start, end - start);
        const qsizetype removedLength = end - start;
        qsizetype write = 0;
        for (qsizetype read = 0; read < folded_.size(); ++read) {
            if (originStart_.at(read) >= start && originStart_.at(read) < end)
                continue;
            const qsizetype shift = originStart_.at(read) >= end ? removedLength : 0;
            folded_[write] = folded_.at(read);
            originStart_[write] = originStart_.at(read) - shift;
            originEnd_[write] = originEnd_.at(read) - shift;
            ++write;
        }
        folded_.truncate(write);
        originStart_.resize(write);
        originEnd_.resize(write);
    }

    QString original_;
    QString folded_;
    QList<qsizetype> originStart_;
    QList<qsizetype> originEnd_;
};

QString foldedWord(const QString& word) {
    QString folded;
    for (qsizetype index = 0; index < word.size();) {
        const qsizetype length =
            word.at(index).isHighSurrogate() && index + 1 < word.size() ? 2 : 1;
        folded += FoldedText::foldedCodePoint(word.mid(index, length));
        index += length;
    }
    return folded;
}

// The removed words, folded once.
const QStringList& foldedRemovedNameWords() {
    static const QStringList folded = [] {
        QStringList words;
        for (const QString& word : removedNameWords)
            words.append(foldedWord(word));
        return words;
    }();
    return folded;
}

const QString& foldedPlatformName(TeachingPlatform platform) {
    static const QHash<TeachingPlatform, QString> folded = [] {
        QHash<TeachingPlatform, QString> names;
        for (const TeachingPlatform each : allTeachingPlatforms())
            names.insert(each, foldedWord(rawValue(each)));
        return names;
    }();
    return *folded.constFind(platform);
}

QStringList splitAtSeparators(const QString& text) {
    QStringList pieces;
    QString current;
    for (const QChar unit : text) {
        if (titleSeparators.contains(unit) || unit.isSpace()) {
            if (!current.isEmpty())
                pieces.append(current);
            current.clear();
        } else {
            current.append(unit);
        }
    }
    if (!current.isEmpty())
        pieces.append(current);
    return pieces;
}

// Words that join a title's lesson part to the name ("Zoom lesson with Anna"), in the languages
// teachers write their titles in. Compared case-folded.
const QStringList connectingWords{
    QStringLiteral("with"), QStringLiteral("w/"),     QStringLiteral("for"),
    QStringLiteral("mit"),  QStringLiteral("avec"),   QStringLiteral("con"),
    QStringLiteral("com"),  QStringLiteral("\u548C"), QStringLiteral("\u4E0E")};

// The name without a connecting word the removals left in front of it: "with Anna" is Anna,
// and so is "w/Anna". A name that is only such a word stays as it is.
QString withoutLeadingConnectingWord(const QString& name) {
    const qsizetype space = name.indexOf(QLatin1Char(' '));
    if (space > 0 && connectingWords.contains(name.left(space).toCaseFolded()))
        return name.mid(space + 1);
    const QLatin1String withSlash("w/");
    if (name.size() > withSlash.size() && name.startsWith(withSlash, Qt::CaseInsensitive))
        return name.mid(withSlash.size());
    return name;
}

QString studentName(const QString& title, TeachingPlatform platform) {
    static const QRegularExpression bracketedCode(QStringLiteral("\\s*\\([A-Z]{2,4}\\)"),
                                                  QRegularExpression::UseUnicodePropertiesOption);
    static const QRegularExpression trailingNumber(QStringLiteral("\\s*\\d+\\s*$"),
                                                   QRegularExpression::UseUnicodePropertiesOption);
    const bool fromTuokeyun = title.contains(tuokeyun);
    QString withoutCodes = title;
    withoutCodes.remove(bracketedCode);
    FoldedText folded(withoutCodes);
    folded.remove(foldedPlatformName(platform));
    for (const QString& word : foldedRemovedNameWords())
        folded.remove(word);
    QString text = folded.original();
    if (fromTuokeyun)
        text.remove(trailingNumber);
    QString name = withoutLeadingConnectingWord(splitAtSeparators(text).join(QLatin1Char(' ')));
    if (name.isEmpty())
        name = text.trimmed();
    return name.isEmpty() ? QStringLiteral("Student") : name;
}

// A random (version 4) UUID. Every lesson of every reload gets one, so its words come from a
// generator of this thread seeded once from a few of the system's words: asking the system
// each time costs more than the decision, and seeding Qt's shared generator asks it for its
// whole 2.5 KB state, which costs a short command more than all of its lessons.
QUuid freshLessonId() {
    thread_local QRandomGenerator generator = [] {
        std::array<quint32, 8> seed{};
        QRandomGenerator::system()->fillRange(seed.data(), seed.size());
        return QRandomGenerator(seed.data(), seed.size());
    }();
    std::array<quint32, 4> words{};
    generator.fillRange(words.data(), words.size());
    std::array<uchar, 16> bytes{};
    std::memcpy(bytes.data(), words.data(), bytes.size());
    bytes[6] = static_cast<uchar>((bytes[6] & 0x0F) | 0x40); // version 4
    bytes[8] = static_cast<uchar>((bytes[8] & 0x3F) | 0x80); // RFC 4122 variant
    return QUuid::fromRfc4122(QByteArrayView(bytes.data(), bytes.size()));
}

// A booked half hour is a 25-minute lesson and a booked hour a 50-minute one.
double lessonDuration(double booked) {
    if (std::abs(booked - 1800) <= 60)
        return 1500;
    if (std::abs(booked - 3600) <= 60)
        return 3000;
    return booked;
}

// The meeting link of a lesson, the first one found of: the calendar's own meeting links; the
// links in the event's link, location and notes on one of the platform's hosts; those on any
// meeting service's host (a self-hosted room only in the event's link); the first link in the
// event's link or location.
std::optional<QUrl> joinLink(const CalendarLessonEvent& event, TeachingPlatform platform) {
    for (const QUrl& meeting : event.meetingLinks) {
        if (const auto url = JoinLink::accepted(meeting))
            return url;
    }
    std::optional<QUrl> eventLink;
    if (event.url)
        eventLink = JoinLink::accepted(*event.url);
    QList<QUrl> linkAndLocation;
    if (eventLink)
        linkAndLocation.append(*eventLink);
    if (event.location)
        linkAndLocation.append(JoinLink::linksIn(*event.location));
    QList<QUrl> all = linkAndLocation;
    if (event.notes)
        all.append(JoinLink::linksIn(*event.notes));
    for (const QUrl& url : all) {
        if (JoinLink::isPlatformHost(url.host(), platform))
            return url;
    }
    if (eventLink && MeetingService::of(*eventLink, MeetingService::Hosts::includingSelfHosted))
        return eventLink;
    for (const QUrl& url : all) {
        if (MeetingService::of(url))
            return url;
    }
    if (linkAndLocation.isEmpty())
        return std::nullopt;
    return linkAndLocation.first();
}

} // namespace

CalendarLessonParser::CalendarLessonParser(
    QHash<TeachingPlatform, PlatformProfile> platformProfiles)
    : platformProfiles_(std::move(platformProfiles)) {}

CalendarLessonEvent CalendarLessonParser::withBoundedTitle(const CalendarLessonEvent& event) {
    if (event.title.size() <= limits::titleCharacters)
        return event;
    CalendarLessonEvent bounded = event;
    // Never split a surrogate pair.
    const qsizetype cut = event.title.at(limits::titleCharacters - 1).isHighSurrogate()
                              ? limits::titleCharacters - 1
                              : limits::titleCharacters;
    bounded.title = event.title.left(cut);
    return bounded;
}

CalendarLessonParser::Verdict
CalendarLessonParser::explain(const CalendarLessonEvent& whole) const {
    const CalendarLessonEvent event = withBoundedTitle(whole);
    DecisionKey key{event.title, event.location,     event.notes,
                    event.url,   event.meetingLinks, event.endDate - event.startDate};
    auto known = decisions_.find(key);
    if (known == decisions_.end())
        known = decisions_.insert(std::move(key), {decide(event), reading_});
    else
        known->reading = reading_;
    Verdict verdict = known->verdict;
    if (verdict.lesson) {
        verdict.lesson->id = freshLessonId();
        verdict.lesson->startTime = event.startDate;
    }
    return verdict;
}

void CalendarLessonParser::startReading() const {
    ++reading_;
    decisions_.removeIf(
        [this](const auto& decision) { return decision.value().reading + 1 < reading_; });
}

CalendarLessonParser::Verdict CalendarLessonParser::decide(const CalendarLessonEvent& event) const {
    if (!(event.endDate > event.startDate))
        return {std::nullopt, QStringLiteral("invalid span: it does not end after it starts")};
    if (const auto blocker = personalBlocker(event.title))
        return {std::nullopt, QStringLiteral("blocker word \"%1\" in the title").arg(*blocker)};
    TeachingPlatform platform = TeachingPlatform::onlineLesson;
    QString found;
    if (const auto keyword = platformFor(event)) {
        platform = keyword->platform;
        found = QStringLiteral("\"%1\" found").arg(keyword->keyword);
    } else if (const auto rejection = nameOnlyRejection(event)) {
        return {std::nullopt, *rejection};
    } else {
        found = QStringLiteral("the title looks like a student's name");
    }
    const auto profile = platformProfiles_.constFind(platform);
    if (profile == platformProfiles_.constEnd())
        return {std::nullopt, QStringLiteral("no profile for %1").arg(rawValue(platform))};
    // explain() gives each lesson its own id and the event's start.
    Lesson lesson{QUuid(),
                  studentName(event.title, platform),
                  platform,
                  event.startDate,
                  lessonDuration(event.endDate - event.startDate),
                  *profile,
                  joinLink(event, platform)};
    return {lesson, QStringLiteral("%1: %2").arg(rawValue(platform), found)};
}

QList<Lesson> CalendarLessonParser::sortedByStart(QList<Lesson> lessons) {
    std::stable_sort(lessons.begin(), lessons.end(),
                     [](const Lesson& a, const Lesson& b) { return a.startTime < b.startTime; });
    return lessons;
}

} // namespace tavrin
