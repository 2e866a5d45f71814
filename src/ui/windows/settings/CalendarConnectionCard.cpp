/*
 * Shows the calendars in grouped rows and turns the user's actions on them into changes of the
 * settings, each followed by a reload of the lessons. shownCalendars() merges the settings'
 * entries with the statuses on the board, and rebuild() makes the rows from that list through
 * calendarRow(). Actions don't touch the rows themselves: they write to the settings, whose
 * signals, like the board's, lead back to rebuild(). shown_ holds the list last drawn, so a signal
 * that changes nothing visible leaves the rows alone. Controls in a row carry their calendar's
 * location as a property, by which they are found again.
 */
#include "ui/windows/settings/CalendarConnectionCard.h"

#include "sources/CalendarStateText.h"
#include "ui/common/Divider.h"
#include "ui/common/FlowLayout.h"
#include "ui/common/HourAndMinute.h"
#include "ui/common/SymbolImage.h"
#include "ui/common/SystemColors.h"
#include "ui/windows/settings/CalDavAccountDialog.h"
#include "ui/windows/settings/CalDavPasswordDialog.h"
#include "ui/windows/settings/SettingsRow.h"
#include "ui/windows/settings/SubscriptionDialog.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>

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
        return QUrl(status.location).host();
    case Kind::caldav:
        return {}; // the group's heading is the account, its host in it
    case Kind::local:
    case Kind::evolution:
        return status.account.isEmpty() ? CalendarConnectionCard::tr("GNOME Calendar / Evolution")
                                        : status.account;
    case Kind::file:
    case Kind::folder:
        break;
    }
    const QUrl url(status.location);
    return url.isLocalFile() ? url.toLocalFile() : status.location;
}

// The property says which calendar a control belongs to, the object names which role it has.
// Together they identify a control across rebuilds, so a new control in a row needs both to keep
// the keyboard focus.
const char* const locationProperty = "calendarLocation";
const QString groupObjectName = QStringLiteral("calendarGroup");
const QString switchObjectName = QStringLiteral("useForLessons");
const QString removeObjectName = QStringLiteral("removeCalendar");
const QString givePasswordObjectName = QStringLiteral("givePassword");

// A CalDAV account as the teacher knows it, from a location: "anna@cloud.example.com", or the
// host alone for a server that knows no users.
QString calDavAccountOf(const QString& location) {
    const QUrl url(location);
    // Port and path are left out, so this is a label and not a key: the keyring entry is found
    // with calDavAccountKey() instead.
    return url.userName().isEmpty() ? url.host() : url.userName() + u'@' + url.host();
}

// The group a calendar is listed under: its account, else where it comes from.
QString groupOf(const CalendarSourceStatus& status) {
    // An account named by the status wins for every kind; the kind decides only when there is
    // none.
    if (!status.account.isEmpty())
        return status.account;
    switch (status.kind) {
    case Kind::caldav:
        return calDavAccountOf(status.location);
    case Kind::local:
    case Kind::evolution:
        return CalendarConnectionCard::tr("GNOME Calendar / Evolution");
    case Kind::file:
    case Kind::folder:
    case Kind::subscription:
        break;
    }
    return CalendarConnectionCard::tr("Added in Tavrin");
}

// The calendars the desktop keeps itself, which the board lists without the teacher adding them.
bool keptByTheDesktop(Kind kind) {
    return kind == Kind::local || kind == Kind::evolution || kind == Kind::caldav;
}

QLabel* groupHeading(const QString& title) {
    auto* label = new QLabel(title);
    // The name tells headings apart from other labels for groupTitles().
    label->setObjectName(groupObjectName);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont bold = label->font();
    bold.setWeight(QFont::Bold);
    label->setFont(bold);
    return label;
}

QString fetchedText(Date fetched, Date now) {
    const QLocale locale;
    const QDateTime at = fetched.toQDateTime().toLocalTime();
    const QString time = hourAndMinute(fetched, locale);
    // Both dates are compared in local time. Something fetched at 23:50 and looked at at 00:10
    // gets its date in front of the time, although only twenty minutes have passed.
    if (at.date() == now.toQDateTime().toLocalTime().date())
        return time;
    return locale.toString(at.date(), QLocale::ShortFormat) + u' ' + time;
}

} // namespace

// The settings, the board, the picker and the clock are kept as references, so they must outlive
// the card; the CalDAV services are shared and kept alive by it.
CalendarConnectionCard::CalendarConnectionCard(AppSettings& settings,
                                               const CalendarSourceStatusBoard& status,
                                               CalendarSourcePicking& picker,
                                               std::function<void()> reloadLessons,
                                               const DateProviding& clock, CalDavServices calDav,
                                               QWidget* parent)
    : QWidget(parent)
    , settings_(settings)
    , status_(status)
    , picker_(picker)
    , reloadLessons_(std::move(reloadLessons))
    , clock_(clock)
    , calDav_(std::move(calDav))
    , list_(new QVBoxLayout) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    list_->setContentsMargins(0, 0, 0, 0);
    list_->setSpacing(12);
    column->addLayout(list_);

    // On one line, or on more where a language's labels are longer than the card is wide.
    auto* adding = new FlowLayout(8);
    auto* addFile = button(tr("Add Calendar File…"), QStringLiteral("doc.text"), palette());
    auto* addFolder = button(tr("Add Calendar Folder…"), QStringLiteral("folder"), palette());
    auto* addFeed =
        button(tr("Add Subscription…"), QStringLiteral("dot.radiowaves.left.and.right"), palette());
    connect(addFile, &QPushButton::clicked, this, &CalendarConnectionCard::addCalendarFile);
    connect(addFolder, &QPushButton::clicked, this, &CalendarConnectionCard::addCalendarFolder);
    connect(addFeed, &QPushButton::clicked, this, &CalendarConnectionCard::addSubscription);
    for (QPushButton* each : {addFile, addFolder, addFeed})
        adding->addWidget(each);
    // Reads the member, since the parameter calDav was moved from in the initialiser list.
    if (calDav_.addsAccounts()) {
        addCalDav_ = button(tr("Add CalDAV Account…"),
                            QStringLiteral("person.crop.rectangle.stack.fill"), palette());
        connect(addCalDav_, &QPushButton::clicked, this, &CalendarConnectionCard::addCalDavAccount);
        adding->addWidget(addCalDav_);
    }
    column->addLayout(adding);

    column->addWidget(divider());
    column->addWidget(
        new SettingsRow(tr("Google Calendar"),
                        tr("In Google Calendar's settings, open your calendar, find \"Integrate "
                           "calendar\" and copy its secret address in iCal format. Add that "
                           "address here as a subscription."),
                        QStringLiteral("g.circle.fill"), SystemColors::blue(palette())));
    column->addWidget(
        new SettingsRow(tr("Outlook"),
                        tr("Publish your calendar in Outlook's calendar settings (Shared "
                           "calendars) and add the ICS link it gives here as a subscription."),
                        QStringLiteral("o.circle.fill"), SystemColors::blue(palette())));

    auto* reload =
        button(tr("Reload Today's Lessons"), QStringLiteral("arrow.clockwise"), palette());
    connect(reload, &QPushButton::clicked, this, [this] { reloadLessons_(); });
    auto* reloadRow = new QHBoxLayout;
    reloadRow->addWidget(reload);
    reloadRow->addStretch();
    column->addLayout(reloadRow);

    connect(&settings_, &AppSettings::calendarSourcesChanged, this,
            &CalendarConnectionCard::rebuild);
    connect(&settings_, &AppSettings::calendarsNotUsedForLessonsChanged, this,
            &CalendarConnectionCard::rebuild);
    connect(&status_, &CalendarSourceStatusBoard::changed, this, &CalendarConnectionCard::rebuild);
    // The first call always draws: shown_ holds no list yet, which differs even from an empty one,
    // so the "No calendar connected yet" row appears too.
    rebuild();
}

QString CalendarConnectionCard::kindText(Kind kind) {
    // There is no default case, so that a compiler can warn here when a kind is added.
    switch (kind) {
    case Kind::file:
        return tr("File");
    case Kind::folder:
        return tr("Folder");
    case Kind::subscription:
        return tr("Subscription");
    case Kind::local:
        return tr("Local calendar");
    case Kind::evolution:
        return tr("Online account calendar");
    case Kind::caldav:
        return tr("CalDAV calendar");
    }
    return {};
}

QString CalendarConnectionCard::stateText(const std::optional<CalendarSourceStatus>& status,
                                          Date now, bool usedForLessons) {
    // The switch as it is now comes before anything the last load reported, so a calendar just
    // switched off says so at once, without waiting for the next load.
    if (!usedForLessons)
        return tr("Not used for lessons");
    // Switched on again, and not read since.
    if (!status || !status->usedForLessons)
        return tr("Not read yet");
    QString text = CalendarStateText::of(*status);
    // The time is added only when there is a count to go with it: "3 lessons today" becomes "3
    // lessons today · fetched 09:42", while a text without a count stays as it is.
    if (status->kind == Kind::subscription && status->lastFetched && status->eventCount)
        text = tr("%1 · fetched %2").arg(text, fetchedText(*status->lastFetched, now));
    return text;
}

QList<SettingsRow*> CalendarConnectionCard::calendarRows() const {
    QList<SettingsRow*> rows;
    for (int i = 0; i < list_->count(); ++i) {
        // Headings sit in the same layout as the rows; the cast passes over them.
        if (auto* row = qobject_cast<SettingsRow*>(list_->itemAt(i)->widget()))
            rows.append(row);
    }
    return rows;
}

QStringList CalendarConnectionCard::groupTitles() const {
    QStringList titles;
    for (int i = 0; i < list_->count(); ++i) {
        if (auto* label = qobject_cast<QLabel*>(list_->itemAt(i)->widget());
            label && label->objectName() == groupObjectName)
            titles.append(label->text());
    }
    return titles;
}

QCheckBox* CalendarConnectionCard::useForLessonsSwitch(const QString& location) const {
    for (SettingsRow* row : calendarRows()) {
        auto* toggle = row->findChild<QCheckBox*>(switchObjectName);
        if (toggle && toggle->property(locationProperty).toString() == location)
            return toggle;
    }
    return nullptr;
}

// Collects the settings' entries in their order, then the desktop's own calendars from the board,
// and finally sorts them into groups. With a file A, a CalDAV calendar B and a file C, none naming
// an account, the groups come as "Added in Tavrin", then B's account, and the result is A, C, B.
QList<CalendarConnectionCard::Shown> CalendarConnectionCard::shownCalendars() const {
    QList<Shown> shown;
    QStringList listed;
    for (const QString& entry : settings_.calendarSources()) {
        const QString location = entry.trimmed();
        // Entries are compared after trimming, so the same location with a stray space, or entered
        // twice, gets one row.
        if (location.isEmpty() || listed.contains(location))
            continue;
        listed.append(location);
        const bool used = settings_.usesForLessons(location);
        if (const auto status = status_.status(location)) {
            shown.append({*status, true, true, used});
            continue;
        }
        // No load has reported on this entry yet, so its kind and name are worked out from the
        // location alone, and known stays false to keep the row from showing a result.
        CalendarSourceStatus described;
        described.location = location;
        described.kind = CalendarSourceStatus::kindOf(location);
        described.name = CalendarSourceStatus::nameOf(location);
        shown.append({described, false, true, used});
    }
    for (const CalendarSourceStatus& found : status_.statuses()) {
        // Calendars already listed from the settings are skipped, so they keep their removable
        // row. A file, folder or subscription that is on the board but not in the settings is left
        // out, as one just removed can be until the board changes.
        if (keptByTheDesktop(found.kind) && !listed.contains(found.location))
            shown.append({found, true, false, settings_.usesForLessons(found.location)});
    }
    // Grouped by account, the groups in the order their first calendar came.
    QStringList groups;
    for (const Shown& calendar : shown) {
        if (const QString group = groupOf(calendar.calendar); !groups.contains(group))
            groups.append(group);
    }
    QList<Shown> grouped;
    for (const QString& group : groups) {
        // Walking the whole list once per group keeps the calendars of a group in the order they
        // were collected.
        for (const Shown& calendar : shown) {
            if (groupOf(calendar.calendar) == group)
                grouped.append(calendar);
        }
    }
    return grouped;
}

void CalendarConnectionCard::rebuild() {
    QList<Shown> shown = shownCalendars();
    // Compares every field of every calendar, the status included, so a field added to Shown takes
    // part in this check by itself.
    if (shown_ == shown)
        return;
    shown_ = shown;
    // The control that has the keyboard focus gets it back in the new rows.
    QWidget* focused = focusWidget();
    // Only a control with a location can be matched to its successor. The buttons below the list
    // have none and need no help, as they are not rebuilt.
    const bool hadFocus =
        focused && isAncestorOf(focused) && focused->property(locationProperty).isValid();
    // Location and role are copied before the old rows go, because the new control is looked up by
    // these values and not by the old pointer.
    const QString focusedLocation =
        hadFocus ? focused->property(locationProperty).toString() : QString();
    const QString focusedRole = hadFocus ? focused->objectName() : QString();
    while (QLayoutItem* item = list_->takeAt(0)) {
        // Later: the rows may be rebuilt from a signal of one of their own controls.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            // deleteLater() leaves the old row alive until control returns to the event loop.
            // Without a parent it is no longer among the card's children, so the search for the
            // focus below, useForLessonsSwitch() and givePasswordButton() don't meet the old
            // controls.
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        // takeAt() hands over the layout item, which does not own its widget, so the two are
        // disposed of separately.
        delete item;
    }
    QString group;
    // shownCalendars() puts the calendars of a group next to each other, so comparing with the
    // title before is enough to notice where a new group starts.
    for (const Shown& calendar : shown) {
        if (const QString title = groupOf(calendar.calendar); title != group || list_->isEmpty()) {
            group = title;
            list_->addWidget(groupHeading(title));
        }
        list_->addWidget(calendarRow(calendar));
    }
    if (shown.isEmpty())
        list_->addWidget(new SettingsRow(
            tr("No calendar connected yet"),
            tr("Add a calendar file, a folder of calendar files or a subscription. "
               "Tavrin then reads today's lessons from it."),
            QStringLiteral("exclamationmark.triangle.fill"), SystemColors::orange(palette())));
    if (!hadFocus)
        return;
    // If the calendar is gone, or its new row has no control of that role, nothing matches and no
    // focus is set. That happens to "Give Password…" once the password is no longer needed.
    for (QWidget* control : findChildren<QWidget*>(focusedRole)) {
        if (control->property(locationProperty).toString() == focusedLocation)
            control->setFocus(Qt::OtherFocusReason);
    }
}

SettingsRow* CalendarConnectionCard::calendarRow(const Shown& shown) {
    const CalendarSourceStatus& calendar = shown.calendar;
    // True only when the status tells of a load made with the calendar in use and it is still in
    // use. After switching off and on again the status still has usedForLessons false, so the row
    // shows the clock and "Not read yet" rather than an old result.
    const bool read = shown.known && shown.usedForLessons && calendar.usedForLessons;
    const bool readable = read && calendar.eventCount.has_value();
    const bool failed = read && calendar.failed();
    const QColor own(calendar.colour);
    QString symbol = QStringLiteral("clock");
    QColor tint = SystemColors::secondaryText(palette());
    // The order decides which symbol wins: switched off before all else, then a running download,
    // then a failure, and the calendar's own colour only when it was read without one. Whatever
    // matches none of these keeps the clock.
    if (!shown.usedForLessons) {
        symbol = QStringLiteral("calendar");
    } else if (read && calendar.downloading) {
        symbol = QStringLiteral("clock.arrow.circlepath");
    } else if (failed) {
        symbol = QStringLiteral("exclamationmark.triangle.fill");
        tint = SystemColors::orange(palette());
    } else if (readable) {
        // A calendar with a colour of its own shows it, as its calendar app does.
        symbol =
            own.isValid() ? QStringLiteral("calendar") : QStringLiteral("checkmark.circle.fill");
        tint = own.isValid() ? own : SystemColors::green(palette());
    }
    const QString name = calendar.name.isEmpty() ? calendar.location : calendar.name;
    // The account (or the calendar app) is the group's heading already.
    const QString where = whereText(calendar);
    // Gives "File · /home/anna/a.ics" for a file, but just "Local calendar" for a local one
    // without an account, whose place is the same text as its heading.
    const QString detail = where.isEmpty() || where == groupOf(calendar)
                               ? kindText(calendar.kind)
                               : kindText(calendar.kind) + QStringLiteral(" · ") + where;
    auto* row = new SettingsRow(name, detail, symbol, tint);
    std::optional<CalendarSourceStatus> state =
        shown.known ? std::optional(calendar) : std::nullopt;
    if (!state && calendar.kind == Kind::subscription) {
        // Added a moment ago: its first download starts with the load the adding began.
        state = calendar;
        state->downloading = true;
    }
    row->setNote(stateText(state, clock_.now(), shown.usedForLessons),
                 failed && shown.usedForLessons ? SystemColors::red(palette())
                                                : SystemColors::secondaryText(palette()));

    // A password is asked for only on the strength of a current result, so neither a calendar
    // switched off nor one waiting for its next load offers the button.
    if (calDav_.passwords && calendar.needsPassword() && read) {
        auto* give = new QPushButton(tr("Give Password…"));
        give->setObjectName(givePasswordObjectName);
        give->setProperty(locationProperty, calendar.location);
        give->setIcon(SymbolImage::icon(QStringLiteral("lock.shield.fill"),
                                        palette().color(QPalette::ButtonText)));
        give->setAccessibleName(tr("Give the password of %1").arg(groupOf(calendar)));
        // The location is captured by value, since the calendar refers to a list that ends with
        // rebuild() while the button lives on.
        connect(give, &QPushButton::clicked, this,
                [this, location = calendar.location] { givePassword(location); });
        row->addBelow(give);
    }
    auto* use = new QCheckBox(tr("Use for lessons"));
    use->setObjectName(switchObjectName);
    use->setProperty(locationProperty, calendar.location);
    use->setChecked(shown.usedForLessons);
    use->setAccessibleName(tr("Use %1 for lessons").arg(name));
    // clicked() comes from the user's click and not from setChecked(), so setting the box from
    // code does not write to the settings.
    connect(use, &QCheckBox::clicked, this,
            [this, location = calendar.location](bool on) { setUsedForLessons(location, on); });
    row->addTrailing(use);
    auto* remove = new QPushButton(tr("Remove"));
    remove->setIcon(SymbolImage::icon(QStringLiteral("trash"), SystemColors::red(palette())));
    remove->setFlat(true);
    if (!shown.removable) {
        // The space of the button it does not have, so that the switches line up.
        auto* space = new QWidget;
        // The button is made first even where it is not wanted, since its size hint gives the
        // width to reserve in the current language and style. It has no parent yet, so it is
        // deleted by hand.
        space->setFixedWidth(remove->sizeHint().width());
        delete remove;
        row->addTrailing(space);
    } else {
        remove->setObjectName(removeObjectName);
        remove->setProperty(locationProperty, calendar.location);
        remove->setAccessibleName(tr("Remove %1").arg(name));
        QPalette red = remove->palette();
        red.setColor(QPalette::ButtonText, SystemColors::red(palette()));
        remove->setPalette(red);
        connect(remove, &QPushButton::clicked, this,
                [this, location = calendar.location] { removeCalendar(location); });
        row->addTrailing(remove);
    }
    return row;
}

// The common end of adding a file, a folder or a subscription. No value means that nothing was
// chosen, and then neither the settings change nor a reload starts.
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

CalDavAccountDialog* CalendarConnectionCard::addCalDavAccount() {
    if (!calDav_.addsAccounts())
        return nullptr;
    auto* dialog = new CalDavAccountDialog(*calDav_.accounts, *calDav_.passwords, window());
    // The dialog deletes itself once closed, so the returned pointer must not be kept beyond that.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    // The dialog still exists while accepted is being emitted, so its choice can be read here. All
    // chosen calendars are added in one call and cost a single reload; a cancelled dialog changes
    // nothing.
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        settings_.addCalendarSources(dialog->chosenLocations());
        reloadLessons_();
    });
    dialog->open();
    return dialog;
}

CalDavPasswordDialog* CalendarConnectionCard::givePassword(const QString& location) {
    // The key is what the password is stored under, while calDavAccountOf() gives the readable
    // name for the dialog. A location without a key belongs to no CalDAV account, and there is
    // nothing to ask for.
    const QString account = calDavAccountKey(location);
    if (!calDav_.passwords || account.isEmpty())
        return nullptr;
    auto* dialog =
        new CalDavPasswordDialog(*calDav_.passwords, account, calDavAccountOf(location), window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this] { reloadLessons_(); });
    dialog->open();
    return dialog;
}

QPushButton* CalendarConnectionCard::givePasswordButton(const QString& location) const {
    for (auto* give : findChildren<QPushButton*>(givePasswordObjectName)) {
        if (give->property(locationProperty).toString() == location)
            return give;
    }
    return nullptr;
}

void CalendarConnectionCard::removeCalendar(const QString& location) {
    // Removed first, so that the list read below no longer contains it. The change can run
    // rebuild() within this call and discard the row whose button was pressed; as that row is only
    // deleted later, the location captured by its button stays valid to the end.
    settings_.removeCalendarSource(location);
    // The account's password goes with its last calendar.
    const QString account = calDavAccountKey(location);
    const QStringList kept = settings_.calendarSources();
    // With two calendars of one account in the settings, removing the first finds the other entry
    // with the same key and keeps the password; removing the second finds none and lets it go.
    // Files and folders have an empty key, which the next check rules out.
    const bool lastOfAccount = std::none_of(kept.begin(), kept.end(), [&](const QString& entry) {
        return calDavAccountKey(entry) == account;
    });
    if (calDav_.passwords && !account.isEmpty() && lastOfAccount)
        // A keyring that cannot forget is logged by it; the calendar is removed all the same.
        calDav_.passwords->forget(account, [](const CalDavPasswords::Change&) {});
    reloadLessons_();
}

void CalendarConnectionCard::setUsedForLessons(const QString& location, bool used) {
    // Saved before the reload, so that the load starts with the new choice. Until the board
    // reports that load, a calendar switched on again reads "Not read yet".
    settings_.setUsedForLessons(location, used);
    reloadLessons_();
}

} // namespace tavrin
