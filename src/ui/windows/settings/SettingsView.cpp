/*
 * Builds the scrolling settings page from cards and runs the form for lessons entered by hand. One
 * form serves adding and editing: edited_ holds the id of the entry being changed and is empty
 * otherwise, and showFormMode sets the buttons to match. Changes go into AppSettings, whose
 * signals lead to showManualLessons and showReminderSettings, which redraw from the stored values.
 * After a lesson is added, changed or removed, reloadLessons_ is called as well. The cards have to
 * be built before either redraw runs, because both use widgets the cards create.
 */
#include "ui/windows/settings/SettingsView.h"

#include "model/JoinLink.h"
#include "settings/NotificationPosition.h"
#include "ui/common/Divider.h"
#include "ui/common/HourAndMinute.h"
#include "ui/common/PlatformSymbol.h"
#include "ui/common/SymbolImage.h"
#include "ui/common/SymbolTile.h"
#include "ui/common/SystemColors.h"
#include "ui/common/WheelNeedsFocus.h"
#include "ui/windows/settings/CalendarConnectionCard.h"
#include "ui/windows/settings/JoiningCard.h"
#include "ui/windows/settings/SettingsCard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin {

namespace {

// Kept in rising order: editManualLesson counts on it when it inserts a further length into the
// picker.
const QList<int> lessonLengths{15, 20, 25, 30, 40, 45, 60};
constexpr int lengthPickerWidth = 88;

// The scale multiplies the label's default point size, so 1.0 keeps it and 0.85 makes 10 points
// 8.5. The caller passes its palette because the new label has no parent yet to take colours from.
QLabel* secondaryText(const QString& text, const QPalette& palette, double scale = 0.95) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    QFont font = label->font();
    font.setPointSizeF(font.pointSizeF() * scale);
    label->setFont(font);
    QPalette secondary = label->palette();
    secondary.setColor(QPalette::WindowText, SystemColors::secondaryText(palette));
    label->setPalette(secondary);
    return label;
}

QPushButton* symbolButton(const QString& text, const QString& symbolName, const QColor& color) {
    auto* button = new QPushButton(text);
    button->setIcon(SymbolImage::icon(symbolName, color));
    button->setAccessibleName(text);
    return button;
}

// The accent-filled look of the one main action of a card; disabled it falls back to the
// ordinary disabled button.
void makeProminent(QPushButton& button) {
    // Highlight and HighlightedText are only read here, so calling this again on the same button
    // gives the same colours. It also sets the plus icon each time, which showFormMode takes off
    // again while editing.
    QPalette prominent = button.palette();
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        prominent.setColor(group, QPalette::Button, prominent.color(group, QPalette::Highlight));
        prominent.setColor(group, QPalette::ButtonText,
                           prominent.color(group, QPalette::HighlightedText));
    }
    button.setPalette(prominent);
    button.setIcon(SymbolImage::icon(QStringLiteral("plus"),
                                     prominent.color(QPalette::Active, QPalette::HighlightedText)));
}

QDateTime localDateTime(Date date) {
    return date.toQDateTime().toLocalTime();
}

} // namespace

// settings, windows and clock are kept as references and must outlive the view.
SettingsView::SettingsView(AppSettings& settings, std::function<void()> reloadLessons,
                           WindowOpening& windows, const CalendarSourceStatusBoard& calendarStatus,
                           CalendarSourcePicking& picker, const DateProviding& clock,
                           CalDavServices calDav, QWidget* parent)
    : QScrollArea(parent)
    , settings_(settings)
    , reloadLessons_(std::move(reloadLessons))
    , windows_(windows)
    , clock_(clock) {
    setAccessibleName(tr("Settings"));
    setMinimumSize(580, 620);
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    // Without a horizontal scroll bar the content has to fit the width, which is why secondaryText
    // wraps its lines.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setBackgroundRole(QPalette::Window);
    viewport()->setBackgroundRole(QPalette::Window);

    auto* content = new QWidget;
    content->setBackgroundRole(QPalette::Window);
    content->setAutoFillBackground(true);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(18);
    column->addWidget(header());

    auto* calendar = new SettingsCard(tr("Calendar Connection"), QStringLiteral("calendar"));
    calendar->setObjectName(AppWindow::calendarSettings().part);
    // Passes the member reloadLessons_, since the parameter was moved into it above and can no
    // longer be relied on.
    calendar->content()->addWidget(new CalendarConnectionCard(
        settings_, calendarStatus, picker, reloadLessons_, clock_, std::move(calDav)));
    column->addWidget(calendar);
    column->addWidget(manualLessonCard());
    column->addWidget(remindersCard());
    auto* joining = new SettingsCard(tr("Joining Lessons"), QStringLiteral("video.fill"));
    // Kept in a member because followJoinShortcut hands it the shortcut later, after construction.
    joining_ = new JoiningCard(settings_);
    joining->content()->addWidget(joining_);
    column->addWidget(joining);
    column->addWidget(helpCard());
    column->addStretch();
    setWidget(content);
    // Scrolling the page never changes a setting or the form on the way.
    WheelNeedsFocus::applyTo(content);

    // One slot serves all four signals: it rereads every reminder setting, so it does not matter
    // which one changed. The braces need signals of one and the same type.
    for (auto signal :
         {&AppSettings::playsSoundChanged, &AppSettings::startAtLoginChanged,
          &AppSettings::notificationPositionChanged, &AppSettings::notificationDurationChanged})
        connect(&settings_, signal, this, &SettingsView::showReminderSettings);
    connect(&settings_, &AppSettings::manualLessonsChanged, this, &SettingsView::showManualLessons);
    // The signals report only later changes, so the stored values are shown once by hand here.
    showReminderSettings();
    showManualLessons();
}

QWidget* SettingsView::header() {
    auto* header = new QWidget;
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(14);
    row->addWidget(new SymbolTile(QStringLiteral("slider.horizontal.3"), 42, 12), 0, Qt::AlignTop);
    auto* titles = new QVBoxLayout;
    titles->setSpacing(3);
    auto* title = new QLabel(tr("Settings"));
    QFont title2 = title->font();
    title2.setPointSizeF(title2.pointSizeF() * 1.55);
    title2.setBold(true);
    title->setFont(title2);
    titles->addWidget(title);
    titles->addWidget(
        secondaryText(tr("Choose how Tavrin follows your teaching day."), palette(), 1.0));
    row->addLayout(titles, 1);
    return header;
}

QWidget* SettingsView::manualLessonCard() {
    auto* card = new SettingsCard(tr("Manual Lesson Entry"), QStringLiteral("square.and.pencil"));
    QVBoxLayout* content = card->content();
    content->addWidget(secondaryText(
        tr("Use this if a lesson is not in your calendar. Manual lessons use the same "
           "working Tavrin reminders."),
        palette()));

    studentName_ = new QLineEdit;
    studentName_->setPlaceholderText(tr("Student name"));
    studentName_->setAccessibleName(tr("Student name"));
    studentName_->setClearButtonEnabled(true);
    content->addWidget(studentName_);

    platform_ = new QComboBox;
    platform_->setAccessibleName(tr("Platform"));
    // The enum value goes along as an int. addManualLesson casts it back and editManualLesson
    // finds the row by it.
    for (TeachingPlatform platform : allTeachingPlatforms())
        platform_->addItem(
            SymbolImage::icon(platformSymbolName(platform), SystemColors::secondaryText(palette())),
            displayName(platform), static_cast<int>(platform));
    // The suggested start is worked out once, when the card is built. Adding a lesson does not
    // move it.
    startTime_ = new QDateTimeEdit(localDateTime(clock_.now() + startOffset));
    startTime_->setAccessibleName(tr("Start"));
    startTime_->setCalendarPopup(true);
    const QLocale locale;
    startTime_->setDisplayFormat(locale.dateFormat(QLocale::ShortFormat) + u' ' +
                                 hourAndMinuteFormat(locale));
    durationMinutes_ = new QComboBox;
    durationMinutes_->setAccessibleName(tr("Length"));
    // Its design width, or what a longer language's lengths need.
    durationMinutes_->setMinimumWidth(lengthPickerWidth);
    durationMinutes_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (int minutes : lessonLengths)
        durationMinutes_->addItem(minutesText(minutes), minutes);
    // The rows were added in the order of lessonLengths, so an index in the list is also the row
    // in the picker.
    durationMinutes_->setCurrentIndex(lessonLengths.indexOf(initialDurationMinutes));
    auto* pickers = new QHBoxLayout;
    pickers->setSpacing(8);
    pickers->addWidget(platform_, 1);
    pickers->addWidget(startTime_, 1);
    pickers->addWidget(durationMinutes_);
    content->addLayout(pickers);

    // Optional; only a link Tavrin would open (http or https, no user name or password) can
    // be added, so a Join button never leads somewhere unexpected.
    meetingLink_ = new QLineEdit;
    meetingLink_->setPlaceholderText(tr("Meeting link (optional)"));
    meetingLink_->setAccessibleName(tr("Meeting link"));
    meetingLink_->setClearButtonEnabled(true);
    content->addWidget(meetingLink_);

    add_ = new QPushButton;
    cancelEdit_ = new QPushButton(tr("Cancel"));
    cancelEdit_->setAccessibleName(tr("Cancel editing"));
    auto* addRow = new QHBoxLayout;
    addRow->setSpacing(8);
    addRow->addWidget(add_);
    addRow->addWidget(cancelEdit_);
    addRow->addStretch();
    content->addLayout(addRow);
    confirmation_ = secondaryText(QString(), palette(), 0.9);
    confirmation_->setAccessibleName(tr("Manual lesson status"));
    content->addWidget(confirmation_);
    // Hides the empty status line. This and showFormMode work on widgets made just above, so they
    // cannot come earlier.
    confirm({});
    showFormMode();
    connect(add_, &QPushButton::clicked, this, &SettingsView::addManualLesson);
    connect(cancelEdit_, &QPushButton::clicked, this, &SettingsView::cancelEditing);
    // Return in the name or link field takes the same way as the button, but also arrives while
    // the button is disabled. That is why addManualLesson checks the fields again itself.
    connect(studentName_, &QLineEdit::returnPressed, this, &SettingsView::addManualLesson);
    connect(studentName_, &QLineEdit::textChanged, this, &SettingsView::updateAddButton);
    connect(meetingLink_, &QLineEdit::textChanged, this, &SettingsView::updateAddButton);
    connect(meetingLink_, &QLineEdit::returnPressed, this, &SettingsView::addManualLesson);
    // Nothing has been typed yet, so no textChanged has come; this call disables the button for
    // the empty name.
    updateAddButton();

    // Starts empty. showManualLessons fills it once the constructor has placed all cards.
    manualLessons_ = new QVBoxLayout;
    manualLessons_->setContentsMargins(0, 0, 0, 0);
    manualLessons_->setSpacing(10);
    content->addLayout(manualLessons_);
    return card;
}

QWidget* SettingsView::remindersCard() {
    auto* card = new SettingsCard(tr("Reminders & Display"), QStringLiteral("bell.badge"));
    QVBoxLayout* content = card->content();
    playsSound_ = new QCheckBox(tr("Play sound with reminders"));
    startAtLogin_ = new QCheckBox(tr("Start Tavrin when I log in"));
    content->addWidget(playsSound_);
    content->addWidget(startAtLogin_);
    content->addWidget(divider());

    position_ = new QComboBox;
    for (NotificationPosition position : allNotificationPositions())
        position_->addItem(label(position), rawValue(position));
    duration_ = new QComboBox;
    // The rows must keep the order of allNotificationDurationOptions, because the handler below
    // and showReminderSettings both go from row to option by index.
    for (NotificationDurationOption option : allNotificationDurationOptions())
        duration_->addItem(label(option), rawValue(option));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(10);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Popup Position"), position_);
    form->addRow(tr("Notification Duration"), duration_);
    position_->setAccessibleName(tr("Popup Position"));
    duration_->setAccessibleName(tr("Notification Duration"));
    content->addLayout(form);

    // toggled fires for changes made in code too, so showReminderSettings blocks the signals of
    // both check boxes while it sets them.
    connect(playsSound_, &QCheckBox::toggled, &settings_, &AppSettings::setPlaysSound);
    connect(startAtLogin_, &QCheckBox::toggled, &settings_, &AppSettings::setStartAtLogin);
    // activated comes only from the user, so the pickers can be set in code without a blocker. A
    // raw value that matches no position is ignored.
    connect(position_, &QComboBox::activated, this, [this](int index) {
        if (auto position = notificationPositionFromRawValue(position_->itemData(index).toString()))
            settings_.setNotificationPosition(*position);
    });
    connect(duration_, &QComboBox::activated, this, [this](int index) {
        setDurationSelection(allNotificationDurationOptions().at(index));
    });
    return card;
}

QWidget* SettingsView::helpCard() {
    auto* card = new SettingsCard(tr("Help"), QStringLiteral("questionmark.circle"));
    QVBoxLayout* content = card->content();
    content->addWidget(secondaryText(
        tr("Your pop-up timings are already set to guide you through each lesson changeover."),
        palette()));
    auto* quickStart = new QPushButton(tr("Open Quick Start"));
    auto* manual = new QPushButton(tr("Open User Manual"));
    connect(quickStart, &QPushButton::clicked, this, &SettingsView::openQuickStart);
    connect(manual, &QPushButton::clicked, this, &SettingsView::openUserManual);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addWidget(quickStart);
    buttons->addWidget(manual);
    buttons->addStretch();
    content->addLayout(buttons);
    return card;
}

namespace {

// The typed meeting link is usable when it is empty or a link Tavrin would open.
bool usableMeetingLink(const QString& typed) {
    // Spaces alone count as empty. The text is trimmed here just as it is when the entry is
    // stored.
    return typed.trimmed().isEmpty() || JoinLink::fromText(typed.trimmed()).has_value();
}

} // namespace

void SettingsView::updateAddButton() {
    // Runs at each change of the name or the link. The tooltip explains a refused link and is
    // emptied as soon as the link is usable again.
    const bool linkUsable = usableMeetingLink(meetingLink_->text());
    add_->setEnabled(!studentName_->text().trimmed().isEmpty() && linkUsable);
    meetingLink_->setToolTip(linkUsable ? QString() : tr("Enter an https:// or http:// link"));
}

// Stores the form as a new entry or over the edited one, then empties the form and reloads the
// lessons. Unusable input returns early and leaves everything as typed.
void SettingsView::addManualLesson() {
    const QString name = studentName_->text().trimmed();
    if (name.isEmpty() || !usableMeetingLink(meetingLink_->text()))
        return;
    // An edited entry keeps its id and a new one gets a fresh UUID. createUuid also runs while
    // editing, but its result is then dropped.
    const ManualLessonEntry entry{edited_.value_or(QUuid::createUuid()),
                                  name,
                                  static_cast<TeachingPlatform>(platform_->currentData().toInt()),
                                  Date::fromQDateTime(startTime_->dateTime()),
                                  durationMinutes_->currentData().toInt(),
                                  meetingLink_->text().trimmed()};
    // A copy is changed and then set as a whole, so listeners see the finished list in one step.
    // With edited_ empty the search matches nothing and the entry is appended.
    QList<ManualLessonEntry> entries = settings_.manualLessons();
    // The edited entry keeps its place and its id, so that it stays the same lesson.
    const auto stored =
        std::find_if(entries.begin(), entries.end(),
                     [&](const ManualLessonEntry& each) { return edited_ && each.id == *edited_; });
    // Worked out before append, which may move the list's storage and make the iterator invalid.
    const bool changed = stored != entries.end();
    if (changed)
        *stored = entry;
    else
        entries.append(entry);
    // Has to be emptied before showFormMode, which reads it to choose between adding and saving.
    edited_.reset();
    settings_.setManualLessons(entries);
    // Clearing the name also disables the button through textChanged. Platform, start and length
    // stay, ready for the next lesson.
    studentName_->clear();
    meetingLink_->clear();
    showFormMode();
    // Name and caption go into one arg call, which replaces both places in a single pass. A name
    // that contains "%2" is therefore shown as typed.
    confirm((changed ? tr("Changed %1, %2") : tr("Added %1, %2"))
                .arg(name, manualLessonCaption(entry)));
    // Called last, when the settings already hold the new list.
    reloadLessons_();
}

// Loads a stored entry into the form and changes nothing in the settings until it is saved. An
// unknown id leaves the form alone. The iterator points into the local copy, so it stays valid to
// the end.
void SettingsView::editManualLesson(const QUuid& id) {
    const QList<ManualLessonEntry> entries = settings_.manualLessons();
    const auto stored = std::find_if(entries.cbegin(), entries.cend(),
                                     [&](const ManualLessonEntry& each) { return each.id == id; });
    if (stored == entries.cend())
        return;
    edited_ = id;
    studentName_->setText(stored->studentName);
    platform_->setCurrentIndex(platform_->findData(static_cast<int>(stored->platform)));
    startTime_->setDateTime(localDateTime(stored->startTime));
    int length = durationMinutes_->findData(stored->durationMinutes);
    if (length < 0) {
        // A length the picker does not offer (the stored list allows any) is offered too.
        length = 0;
        // Counts past the shorter lengths to find the row. For 50 minutes it passes 15 to 45 and
        // stops at row 6, so 50 goes in before 60; 90 runs to the end and is appended. The added
        // length stays in the picker, and findData finds it next time.
        while (length < durationMinutes_->count() &&
               durationMinutes_->itemData(length).toInt() < stored->durationMinutes)
            ++length;
        durationMinutes_->insertItem(length, minutesText(stored->durationMinutes),
                                     stored->durationMinutes);
    }
    durationMinutes_->setCurrentIndex(length);
    // Setting the text runs updateAddButton, so a stored link that is not usable keeps saving
    // disabled until it is corrected or cleared.
    meetingLink_->setText(stored->joinURL);
    showFormMode();
    confirm(tr("Editing %1, %2").arg(stored->studentName, manualLessonCaption(*stored)));
    // The rows stand below the form, so the name field may have scrolled out of view when Edit is
    // pressed.
    ensureWidgetVisible(studentName_);
    studentName_->setFocus(Qt::OtherFocusReason);
}

// Leaves the stored entry untouched. Without an edit under way it returns at once, so text typed
// for a new lesson is not lost.
void SettingsView::cancelEditing() {
    if (!edited_)
        return;
    edited_.reset();
    studentName_->clear();
    meetingLink_->clear();
    showFormMode();
    confirm({});
}

void SettingsView::removeManualLesson(const QUuid& id) {
    QList<ManualLessonEntry> entries = settings_.manualLessons();
    const auto removed = std::find_if(entries.cbegin(), entries.cend(),
                                      [&](const ManualLessonEntry& each) { return each.id == id; });
    // Put together before removeIf, after which the iterator is invalid and the entry's name is
    // gone. It stays empty for an unknown id.
    const QString said =
        removed == entries.cend()
            ? QString()
            : tr("Removed %1, %2").arg(removed->studentName, manualLessonCaption(*removed));
    entries.removeIf([&](const ManualLessonEntry& entry) { return entry.id == id; });
    settings_.setManualLessons(entries);
    // Comes after the list is set: if the removed entry was being edited, showManualLessons clears
    // the status line, and would wipe out a message shown earlier.
    if (!said.isEmpty())
        confirm(said);
    reloadLessons_();
}

void SettingsView::showFormMode() {
    const QString action = edited_ ? tr("Save Changes") : tr("Add Manual Lesson");
    add_->setText(action);
    add_->setAccessibleName(action);
    makeProminent(*add_);
    // Has to follow makeProminent, which sets the plus icon each time.
    if (edited_)
        add_->setIcon(QIcon());
    cancelEdit_->setVisible(edited_.has_value());
}

// The label's accessible name is fixed, so the message itself goes into the description. Empty
// text hides the line.
void SettingsView::confirm(const QString& text) {
    confirmation_->setText(text);
    confirmation_->setAccessibleDescription(text);
    confirmation_->setVisible(!text.isEmpty());
}

QString SettingsView::confirmationText() const {
    return confirmation_->text();
}

void SettingsView::openQuickStart() {
    // Cleared before the window opens, so that setup already finds the welcome marked as not
    // completed.
    settings_.setHasCompletedWelcome(false);
    windows_.open(AppWindow::setup());
}

void SettingsView::openUserManual() {
    windows_.open(AppWindow::help());
}

void SettingsView::followJoinShortcut(const JoinShortcut& shortcut) {
    joining_->followShortcut(shortcut);
}

NotificationDurationOption SettingsView::durationSelection() const {
    // The namespace is spelled out because the member of the same name, which takes no argument,
    // would hide the free function.
    return tavrin::durationSelection(settings_.notificationDuration());
}

// Writes only the setting. The picker follows through notificationDurationChanged and
// showReminderSettings.
void SettingsView::setDurationSelection(NotificationDurationOption option) {
    settings_.setNotificationDuration(rawValue(option));
}

QString SettingsView::minutesText(int minutes) {
    return tr("%1 min").arg(minutes);
}

// Gives the start in local time, the length and the platform. The rows and the status line share
// it, so a lesson reads the same in both.
QString SettingsView::manualLessonCaption(const ManualLessonEntry& entry) {
    const QLocale locale;
    const QDateTime start = localDateTime(entry.startTime);
    return tr("%1 %2 · %3 · %4")
        .arg(locale.toString(start.date(), QLocale::ShortFormat),
             hourAndMinute(entry.startTime, locale), minutesText(entry.durationMinutes),
             displayName(entry.platform));
}

QWidget* SettingsView::manualLessonRow(const ManualLessonEntry& entry) {
    auto* row = new QWidget;
    // manualLessonRows recognises the rows by this name, so the two must match.
    row->setObjectName(QStringLiteral("manualLessonRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    auto* symbol = new QLabel;
    symbol->setPixmap(SymbolImage::icon(platformSymbolName(entry.platform),
                                        SystemColors::secondaryText(palette()))
                          .pixmap(20));
    layout->addWidget(symbol);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto* name = new QLabel(entry.studentName);
    name->setTextFormat(Qt::PlainText);
    QFont semibold = name->font();
    semibold.setWeight(QFont::DemiBold);
    name->setFont(semibold);
    texts->addWidget(name);
    const QString caption = manualLessonCaption(entry);
    texts->addWidget(secondaryText(caption, palette(), 0.85));
    layout->addLayout(texts, 1);

    auto* remove =
        symbolButton(tr("Remove"), QStringLiteral("trash"), SystemColors::red(palette()));
    remove->setFlat(true);
    // Replaces the plain "Remove" from symbolButton, so that a screen reader can tell the rows'
    // buttons apart.
    remove->setAccessibleName(tr("Remove %1").arg(entry.studentName));
    QPalette red = remove->palette();
    red.setColor(QPalette::ButtonText, SystemColors::red(palette()));
    remove->setPalette(red);
    // The id is captured by value, because entry refers to an element of a list that is gone by
    // the time of the click.
    connect(remove, &QPushButton::clicked, this, [this, id = entry.id] { removeManualLesson(id); });
    auto* edit = symbolButton(tr("Edit"), QStringLiteral("square.and.pencil"),
                              palette().color(QPalette::ButtonText));
    edit->setFlat(true);
    edit->setAccessibleName(tr("Edit %1").arg(entry.studentName));
    connect(edit, &QPushButton::clicked, this, [this, id = entry.id] { editManualLesson(id); });
    layout->addWidget(remove);
    // Edit stands before Remove, in the row and in the Tab order.
    layout->insertWidget(layout->indexOf(remove), edit);
    // Comes after both buttons are in the row's layout, because setTabOrder needs them in the same
    // window.
    setTabOrder(edit, remove);
    row->setAccessibleName(entry.studentName + QStringLiteral(", ") + caption);
    return row;
}

void SettingsView::showManualLessons() {
    // takeAt only removes the item from the layout, so the widget and the item are each deleted
    // here.
    while (QLayoutItem* item = manualLessons_->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QList<ManualLessonEntry> entries = settings_.manualLessons();
    // An entry removed while it was being edited (here or elsewhere) is no longer edited.
    if (edited_ && std::none_of(entries.cbegin(), entries.cend(),
                                [this](const auto& each) { return each.id == *edited_; })) {
        // Only the mode goes back to adding. The text in the fields stays and would be stored as a
        // new lesson.
        edited_.reset();
        showFormMode();
        confirm({});
    }
    if (entries.isEmpty())
        return;
    // Shown earliest first; the stored order stays as it is.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.startTime < b.startTime; });
    // Added first and only when rows follow; showsManualLessonDivider looks for it at position 0.
    manualLessons_->addWidget(divider());
    for (const ManualLessonEntry& entry : entries)
        manualLessons_->addWidget(manualLessonRow(entry));
}

QList<QWidget*> SettingsView::manualLessonRows() const {
    QList<QWidget*> rows;
    for (int i = 0; i < manualLessons_->count(); ++i) {
        QWidget* widget = manualLessons_->itemAt(i)->widget();
        // Leaves out the divider, which sits in the same layout.
        if (widget && widget->objectName() == QLatin1String("manualLessonRow"))
            rows.append(widget);
    }
    return rows;
}

bool SettingsView::showsManualLessonDivider() const {
    // The rows are plain QWidgets, so the cast to QFrame succeeds for the divider and not for a
    // row.
    return manualLessons_->count() > 0 &&
           qobject_cast<QFrame*>(manualLessons_->itemAt(0)->widget());
}

void SettingsView::showReminderSettings() {
    // Both blockers last to the end of the function and keep setChecked from writing the values
    // back to the settings.
    const QSignalBlocker soundBlocker(playsSound_);
    const QSignalBlocker loginBlocker(startAtLogin_);
    playsSound_->setChecked(settings_.playsSound());
    startAtLogin_->setChecked(settings_.startAtLogin());
    position_->setCurrentIndex(position_->findData(rawValue(settings_.notificationPosition())));
    duration_->setCurrentIndex(
        static_cast<int>(allNotificationDurationOptions().indexOf(durationSelection())));
}

} // namespace tavrin
