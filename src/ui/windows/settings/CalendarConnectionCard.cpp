#include "ui/windows/settings/CalendarConnectionCard.h"

#include "ui/common/Divider.h"
#include "ui/common/HourAndMinute.h"
#include "ui/common/SymbolImage.h"
#include "ui/common/SystemColors.h"
#include "ui/windows/settings/SettingsRow.h"
#include "ui/windows/settings/SubscriptionDialog.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace tavrin {

namespace {

using Kind = CalendarSourceStatus::Kind;

QPushButton* button(const QString& text, const QString& symbolName, const QPalette& palette) {
    auto* pushButton = new QPushButton(text);
    pushButton->setIcon(SymbolImage::icon(symbolName, palette.color(QPalette::ButtonText)));
    pushButton->setAccessibleName(text);
    return pushButton;
}

// Where the calendar is, as the teacher knows it; a subscription shows only its host, since
// the rest of a private address is a secret.
QString whereText(const CalendarSourceStatus& status) {
    switch (status.kind) {
    case Kind::subscription:
    case Kind::caldav:
        return QUrl(status.location).host();
    case Kind::local:
    case Kind::evolution:
        return status.account.isEmpty() ? QStringLiteral("GNOME Calendar / Evolution")
                                        : status.account;
    case Kind::file:
    case Kind::folder:
        break;
    }
    const QUrl url(status.location);
    return url.isLocalFile() ? url.toLocalFile() : status.location;
}

QString fetchedText(Date fetched, Date now) {
    const QLocale locale;
    const QDateTime at = fetched.toQDateTime().toLocalTime();
    const QString time = hourAndMinute(fetched, locale);
    if (at.date() == now.toQDateTime().toLocalTime().date())
        return time;
    return locale.toString(at.date(), QLocale::ShortFormat) + u' ' + time;
}

} // namespace

CalendarConnectionCard::CalendarConnectionCard(AppSettings& settings,
                                               const CalendarSourceStatusBoard& status,
                                               CalendarSourcePicking& picker,
                                               std::function<void()> reloadLessons,
                                               const DateProviding& clock, QWidget* parent)
    : QWidget(parent)
    , settings_(settings)
    , status_(status)
    , picker_(picker)
    , reloadLessons_(std::move(reloadLessons))
    , clock_(clock)
    , list_(new QVBoxLayout) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(12);
    column->addLayout(list_);

    auto* adding = new QHBoxLayout;
    adding->setSpacing(8);
    auto* addFile =
        button(QStringLiteral("Add Calendar File…"), QStringLiteral("doc.text"), palette());
    auto* addFolder =
        button(QStringLiteral("Add Calendar Folder…"), QStringLiteral("folder"), palette());
    auto* addFeed = button(QStringLiteral("Add Subscription…"),
                           QStringLiteral("dot.radiowaves.left.and.right"), palette());
    connect(addFile, &QPushButton::clicked, this, &CalendarConnectionCard::addCalendarFile);
    connect(addFolder, &QPushButton::clicked, this, &CalendarConnectionCard::addCalendarFolder);
    connect(addFeed, &QPushButton::clicked, this, &CalendarConnectionCard::addSubscription);
    for (QPushButton* each : {addFile, addFolder, addFeed})
        adding->addWidget(each);
    adding->addStretch();
    column->addLayout(adding);

    column->addWidget(divider());
    column->addWidget(new SettingsRow(
        QStringLiteral("Google Calendar"),
        QStringLiteral("In Google Calendar's settings, open your calendar, find \"Integrate "
                       "calendar\" and copy its secret address in iCal format. Add that "
                       "address here as a subscription."),
        QStringLiteral("g.circle.fill"), SystemColors::blue(palette())));
    column->addWidget(new SettingsRow(
        QStringLiteral("Outlook"),
        QStringLiteral("Publish your calendar in Outlook's calendar settings (Shared "
                       "calendars) and add the ICS link it gives here as a subscription."),
        QStringLiteral("o.circle.fill"), SystemColors::blue(palette())));

    auto* reload = button(QStringLiteral("Reload Today's Lessons"),
                          QStringLiteral("arrow.clockwise"), palette());
    connect(reload, &QPushButton::clicked, this, [this] { reloadLessons_(); });
    auto* reloadRow = new QHBoxLayout;
    reloadRow->addWidget(reload);
    reloadRow->addStretch();
    column->addLayout(reloadRow);

    connect(&settings_, &AppSettings::calendarSourcesChanged, this,
            &CalendarConnectionCard::rebuild);
    connect(&status_, &CalendarSourceStatusBoard::changed, this, &CalendarConnectionCard::rebuild);
    rebuild();
}

QString CalendarConnectionCard::kindText(Kind kind) {
    switch (kind) {
    case Kind::file:
        return QStringLiteral("File");
    case Kind::folder:
        return QStringLiteral("Folder");
    case Kind::subscription:
        return QStringLiteral("Subscription");
    case Kind::local:
        return QStringLiteral("Local calendar");
    case Kind::evolution:
        return QStringLiteral("Online account calendar");
    case Kind::caldav:
        return QStringLiteral("CalDAV calendar");
    }
    return {};
}

QString CalendarConnectionCard::stateText(const std::optional<CalendarSourceStatus>& status,
                                          Date now) {
    if (!status)
        return QStringLiteral("Not read yet");
    if (!status->eventCount)
        return QStringLiteral("Could not be read: ") + status->failure;
    QString text = *status->eventCount == 1
                       ? QStringLiteral("1 event today")
                       : QStringLiteral("%1 events today").arg(*status->eventCount);
    if (status->kind == Kind::subscription && status->lastFetched)
        text += QStringLiteral(" · fetched ") + fetchedText(*status->lastFetched, now);
    return text;
}

QList<SettingsRow*> CalendarConnectionCard::calendarRows() const {
    QList<SettingsRow*> rows;
    for (int i = 0; i < list_->count(); ++i) {
        if (auto* row = qobject_cast<SettingsRow*>(list_->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

QList<CalendarConnectionCard::Shown> CalendarConnectionCard::shownCalendars() const {
    QList<Shown> shown;
    QStringList listed;
    for (const QString& entry : settings_.calendarSources()) {
        const QString location = entry.trimmed();
        if (location.isEmpty() || listed.contains(location))
            continue;
        listed.append(location);
        if (const auto status = status_.status(location)) {
            shown.append({*status, true, true});
            continue;
        }
        CalendarSourceStatus described;
        described.location = location;
        described.kind = CalendarSourceStatus::kindOf(location);
        described.name = CalendarSourceStatus::nameOf(location);
        shown.append({described, false, true});
    }
    for (const CalendarSourceStatus& found : status_.statuses()) {
        if (found.kind == Kind::local && !listed.contains(found.location))
            shown.append({found, true, false});
    }
    return shown;
}

void CalendarConnectionCard::rebuild() {
    QList<Shown> shown = shownCalendars();
    if (shown_ == shown)
        return;
    shown_ = shown;
    while (QLayoutItem* item = list_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    for (const Shown& calendar : shown)
        list_->addWidget(calendarRow(calendar));
    if (shown.isEmpty())
        list_->addWidget(new SettingsRow(
            QStringLiteral("No calendar connected yet"),
            QStringLiteral("Add a calendar file, a folder of calendar files or a subscription. "
                           "Tavrin then reads today's lessons from it."),
            QStringLiteral("exclamationmark.triangle.fill"), SystemColors::orange(palette())));
}

SettingsRow* CalendarConnectionCard::calendarRow(const Shown& shown) {
    const CalendarSourceStatus& calendar = shown.calendar;
    const bool readable = shown.known && calendar.eventCount.has_value();
    const QString symbol = !shown.known ? QStringLiteral("clock")
                           : readable   ? QStringLiteral("checkmark.circle.fill")
                                        : QStringLiteral("exclamationmark.triangle.fill");
    const QColor tint = !shown.known ? SystemColors::secondaryText(palette())
                        : readable   ? SystemColors::green(palette())
                                     : SystemColors::orange(palette());
    const QString name = calendar.name.isEmpty() ? calendar.location : calendar.name;
    auto* row = new SettingsRow(
        name, kindText(calendar.kind) + QStringLiteral(" · ") + whereText(calendar), symbol, tint);
    row->setNote(stateText(shown.known ? std::optional(calendar) : std::nullopt, clock_.now()),
                 shown.known && !readable ? SystemColors::red(palette())
                                          : SystemColors::secondaryText(palette()));
    if (shown.removable) {
        auto* remove = new QPushButton(QStringLiteral("Remove"));
        remove->setIcon(SymbolImage::icon(QStringLiteral("trash"), SystemColors::red(palette())));
        remove->setFlat(true);
        remove->setAccessibleName(QStringLiteral("Remove ") + name);
        QPalette red = remove->palette();
        red.setColor(QPalette::ButtonText, SystemColors::red(palette()));
        remove->setPalette(red);
        connect(remove, &QPushButton::clicked, this,
                [this, location = calendar.location] { removeCalendar(location); });
        row->addTrailing(remove);
    }
    return row;
}

void CalendarConnectionCard::add(const std::optional<QString>& source) {
    if (!source)
        return;
    settings_.addCalendarSource(*source);
    reloadLessons_();
}

void CalendarConnectionCard::addCalendarFile() {
    add(picker_.pickCalendarFile(window()));
}

void CalendarConnectionCard::addCalendarFolder() {
    add(picker_.pickCalendarFolder(window()));
}

void CalendarConnectionCard::addSubscription() {
    const std::optional<QString> address = picker_.askSubscriptionAddress(window());
    // The dialog refuses other addresses already; nothing else may reach the list either.
    if (address && SubscriptionDialog::problemWith(*address))
        return;
    add(address);
}

void CalendarConnectionCard::removeCalendar(const QString& location) {
    settings_.removeCalendarSource(location);
    reloadLessons_();
}

} // namespace tavrin
