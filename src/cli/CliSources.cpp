/*
 * Turns command-line options into a chain of lesson sources and loads a day's lessons through it.
 * A command adds the source options to its parser, runs parseArguments, and only then takes
 * SourceOptions::from and a clock. LessonSources::make joins the manual lessons, the calendar
 * store and the status board into one schedule, which the caller or loadTodaysLessons waits on.
 * Problems with the input are printed to stderr or returned as text, so that stdout carries
 * nothing but the command's answer.
 */
#include "CliSources.h"

#include "FixedManualLessons.h"
#include "model/SettableDateProvider.h"
#include "model/SystemDateProvider.h"
#include "model/SystemZone.h"
#include "platform/calendar/CalendarStoreFactory.h"
#include "platform/credentials/CalDavPasswordsFactory.h"
#include "sources/LessonSourceChain.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTextStream>
#include <QUrl>

namespace tavrin::cli {

namespace {

const QString calendarOption = QStringLiteral("calendar");
const QString lessonsOption = QStringLiteral("lessons");
const QString noManualOption = QStringLiteral("no-manual");

// The first rule that applies wins: a lessons file, then --no-manual, then the stored settings.
// With both options given, the file is therefore still read. A file that cannot be opened or
// decoded is an error, while unreadable stored entries bring only a warning.
std::expected<QList<ManualLessonEntry>, QString> manualEntries(const SourceOptions& options) {
    if (options.lessonsFile) {
        QFile file(*options.lessonsFile);
        if (!file.open(QIODevice::ReadOnly))
            return std::unexpected(
                QStringLiteral("cannot read %1: %2").arg(*options.lessonsFile, file.errorString()));
        auto entries = ManualLessonEntry::decodeList(file.readAll());
        if (!entries)
            return std::unexpected(
                QStringLiteral("%1 holds no readable manual lessons: %2")
                    .arg(*options.lessonsFile, entries.error().localizedDescription()));
        return *entries;
    }
    if (options.noManual)
        return QList<ManualLessonEntry>{};
    const auto settings = teacherSettings();
    if (settings->manualLessonsUnreadable()) {
        // As the application does: unreadable stored entries count as none.
        QTextStream(stderr) << "tavrin-cli: the stored manual lessons are unreadable; none used\n";
    }
    return settings->manualLessons();
}

IcsCalendarEventStore::SourceList
calendarSourceList(const SourceOptions& options,
                   const std::shared_ptr<DesktopCalendarService>& desktop) {
    // Either way the store gets a function, not a list. The first captures a copy of the named
    // calendars, so it does not depend on options living on; the second opens the settings anew at
    // each call and adds the desktop's calendars.
    if (options.calendars)
        return [calendars = *options.calendars] { return calendars; };
    return [desktop] { return desktop->sourcesWith(teacherSettings()->calendarSources()); };
}

} // namespace

std::unique_ptr<AppSettings> teacherSettings() {
    // A QSettings made without arguments finds its file by the application's organisation and
    // name, so these must be set before the first call.
    return AppSettings::readOnly(std::make_shared<QSettings>());
}

void SourceOptions::addTo(QCommandLineParser& parser) {
    parser.addOption({calendarOption,
                      QStringLiteral("Read this calendar (file, folder, URL, or a caldavs:// "
                                     "calendar or account)."),
                      QStringLiteral("PATH|URL")});
    parser.addOption({lessonsOption, QStringLiteral("Read the manual lessons from FILE."),
                      QStringLiteral("FILE")});
    parser.addOption({noManualOption, QStringLiteral("Leave the configured manual lessons out.")});
}

SourceOptions SourceOptions::from(const QCommandLineParser& parser) {
    SourceOptions options;
    // An unset list means "use the configured calendars", so it is set only when the option was
    // given; make tests for its presence, not its length.
    if (parser.isSet(calendarOption)) {
        // On the command line a relative path means the current folder, as for any command.
        options.calendars = QStringList();
        for (const QString& calendar : parser.values(calendarOption)) {
            // Only a plain relative path is made absolute: "cal.ics" gets the current folder in
            // front, while anything with a scheme, a leading "/" or a leading "~/" is passed on
            // unchanged.
            const bool relative = QUrl(calendar).scheme().isEmpty() &&
                                  !calendar.startsWith(QLatin1Char('/')) &&
                                  !calendar.startsWith(QLatin1String("~/"));
            options.calendars->append(relative ? QFileInfo(calendar).absoluteFilePath() : calendar);
        }
    }
    if (parser.isSet(lessonsOption))
        options.lessonsFile = parser.value(lessonsOption);
    options.noManual = parser.isSet(noManualOption);
    return options;
}

std::expected<LessonSources, QString>
LessonSources::make(const SourceOptions& options, std::shared_ptr<const DateProviding> clock,
                    QTimeZone zone, std::shared_ptr<DebugLogService> logger,
                    std::shared_ptr<CalendarSourceStatusBoard> statusBoard) {
    // Comes first so that a bad lessons file ends the call before a log, a store or a password
    // source is made.
    auto entries = manualEntries(options);
    if (!entries)
        return std::unexpected(entries.error());
    LessonSources sources;
    sources.zone = zone;
    sources.logger =
        logger ? std::move(logger)
               : std::make_shared<DebugLogService>(DebugLogService::defaultLibraryFolder());
    // A command reads once, so it waits for the subscriptions it fetches (within their
    // deadline) instead of answering from an older copy, and watches no folder.
    IcsCalendarEventStore::Options storeOptions;
    storeOptions.subscriptionTiming.waitForFetch = true;
    storeOptions.calDavTiming.waitForFetch = true;
    // The CalDAV passwords the application keeps in the keyring; never printed.
    storeOptions.calDavPasswords = makeCalDavPasswords();
    // Nothing ticks meanwhile, so it gives a large folder's first read longer; still no
    // calendar can keep it from printing the others.
    storeOptions.readDeadline = std::chrono::seconds(30);
    // The store and the chain write to the same board, and a caller that passes none finds the new
    // one in the result.
    sources.statusBoard =
        statusBoard ? std::move(statusBoard) : std::make_shared<CalendarSourceStatusBoard>();
    storeOptions.statusBoard = sources.statusBoard;
    // The calendars the teacher switched off for lessons stay off, as in the application; a
    // calendar named with --calendar is read whatever the settings say.
    if (!options.calendars)
        storeOptions.usedForLessons =
            [settings = std::shared_ptr<AppSettings>(teacherSettings())](const QString& location) {
                // The settings are opened once, outside this lambda, and shared by its copies; a
                // std::function must be copyable, which a captured unique_ptr would prevent.
                return settings->usesForLessons(location);
            };
    // Without --calendar the desktop's calendars are read too (Evolution Data Server's).
    const auto desktop =
        options.calendars
            ? nullptr
            : std::make_shared<DesktopCalendarService>(sources.logger, clock, nullptr);
    // The options are moved away here, so every field has to be set above. With --calendar the
    // desktop service is null, and calendarSourceList then never reaches for it.
    sources.eventStore = CalendarStoreFactory::create(
        calendarSourceList(options, desktop), zone, clock, sources.logger, std::move(storeOptions),
        CalendarStoreFactory::FolderWatching::none, desktop);
    // The callback fills in the local `sources` by reference, so it must run before build returns
    // and must not be kept. It puts a recorder around the calendar store and keeps a pointer to
    // it, which lets a command look at what passed through the schedule.
    sources.schedule =
        LessonSourceChain::build(
            sources.eventStore, std::make_shared<FixedManualLessons>(std::move(*entries)), clock,
            zone, sources.logger,
            [&sources](std::shared_ptr<CalendarLessonStore> calendar) {
                sources.recordedCalendar = std::make_shared<RecordingCalendarSchedule>(calendar);
                return sources.recordedCalendar;
            },
            sources.statusBoard)
            .schedule;
    return sources;
}

std::optional<TodaysLessons> loadTodaysLessons(const SourceOptions& options,
                                               std::shared_ptr<const DateProviding> clock,
                                               QTimeZone zone,
                                               std::shared_ptr<DebugLogService> logger) {
    QTextStream err(stderr);
    auto sources =
        LessonSources::make(options, std::move(clock), std::move(zone), std::move(logger));
    if (!sources) {
        err << "tavrin-cli: " << sources.error() << '\n';
        return std::nullopt;
    }
    // Blocks in a nested event loop until the load is done, so an application object must exist.
    LessonsResult lessons = QCoro::waitFor(sources->schedule->lessonsForToday());
    // Reported before the result is checked, so the skipped calendars are named even when the
    // whole load failed.
    reportSkippedCalendars(*sources);
    if (!lessons) {
        err << "tavrin-cli: could not load today's lessons: "
            << lessons.error().localizedDescription() << '\n';
        return std::nullopt;
    }
    // The sources move out together with the lessons, so the caller can still question the store
    // and the board that produced them.
    return TodaysLessons{std::move(*sources), std::move(*lessons)};
}

void reportSkippedCalendars(const LessonSources& sources) {
    QTextStream err(stderr);
    for (const auto& [calendar, reason] : sources.eventStore->lastSkipped())
        err << "tavrin-cli: skipped the calendar " << CalendarSourceStatus::shownLocation(calendar)
            << ": " << reason << '\n';
}

bool parseArguments(QCommandLineParser& parser, const QStringList& arguments) {
    // The Qt parser takes the first entry for the program's name and skips it; without the added
    // name the first real argument would be lost.
    if (!parser.parse(QStringList{QStringLiteral("tavrin-cli")} + arguments)) {
        QTextStream(stderr) << "tavrin-cli: " << parser.errorText() << '\n';
        return false;
    }
    // An empty value would silently mean "not given" (today, the configured calendars).
    for (const QString& option :
         {QStringLiteral("date"), calendarOption, lessonsOption, QStringLiteral("at")}) {
        // optionNames holds only options that were given, so this loop also suits a command that
        // never declared "at" or "date". An example it stops is "--date=", whose value list
        // contains an empty string.
        if (parser.optionNames().contains(option) && parser.values(option).contains(QString())) {
            QTextStream(stderr) << "tavrin-cli: --" << option
                                << " needs a value, not an empty one\n";
            return false;
        }
    }
    if (!parser.positionalArguments().isEmpty()) {
        QTextStream(stderr) << "tavrin-cli: unexpected argument "
                            << parser.positionalArguments().front() << '\n';
        return false;
    }
    return true;
}

// An empty optional means a bad date, already reported on stderr; the caller has only to exit.
std::optional<std::shared_ptr<const DateProviding>> clockForDateOption(const QString& date,
                                                                       const QTimeZone& zone) {
    if (date.isEmpty())
        return std::make_shared<SystemDateProvider>();
    const QDate day = QDate::fromString(date, Qt::ISODate);
    // Qt's ISO parser accepts text after the date, so "2026-03-02T09:00" would pass as a day; the
    // length check turns it down.
    if (!day.isValid() || date.size() != 10) {
        QTextStream(stderr) << "tavrin-cli: --date needs YYYY-MM-DD, not " << date << '\n';
        return std::nullopt;
    }
    // startOfDay gives the first moment that exists on that day, which is not midnight where the
    // clocks go forward at midnight. In a zone one hour ahead of UTC, 2026-03-02 becomes
    // 2026-03-01T23:00Z.
    return std::make_shared<SettableDateProvider>(Date::fromQDateTime(day.startOfDay(zone)));
}

QTimeZone processZone() {
    const SystemZone system = SystemZone::current();
    if (!system.warning().isEmpty())
        QTextStream(stderr) << "tavrin-cli: " << system.warning() << '\n';
    return system.zone();
}

std::optional<Date> instantFromIso8601(const QString& text, const QTimeZone& zone) {
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    if (!parsed.isValid())
        return std::nullopt;
    // Text without an offset is parsed as local time; its date and time are kept and read in the
    // given zone, not converted to it. With a zone one hour ahead of UTC, "2026-03-02T09:00" means
    // 08:00Z, while "2026-03-02T09:00Z" names its own offset and stays 09:00Z.
    if (parsed.timeSpec() == Qt::LocalTime)
        parsed = QDateTime(parsed.date(), parsed.time(), zone);
    return Date::fromQDateTime(parsed);
}

} // namespace tavrin::cli
