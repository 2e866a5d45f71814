/*
 * Fills a small form for joining lessons and passes its values to and from AppSettings. The pick
 * list and the check box write at once, while the shortcut field goes through takeShortcut, which
 * stores only text that reads as one key combination. The settings' change signals lead back to
 * showSettings, which puts the stored values into the controls. The line under the shortcut field
 * is chosen in showShortcutNote from the typed text and from the shortcut given to followShortcut.
 */
#include "ui/windows/settings/JoiningCard.h"

#include "ui/common/SystemColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavrin {

JoiningCard::JoiningCard(AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , settings_(settings) {
    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);

    // A line under a control, in the secondary colour and a little smaller.
    const auto secondaryLine = [this](const QString& text) {
        auto* line = new QLabel(text);
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        QFont smaller = line->font();
        smaller.setPointSizeF(smaller.pointSizeF() * 0.95);
        line->setFont(smaller);
        QPalette secondary = line->palette();
        secondary.setColor(QPalette::WindowText, SystemColors::secondaryText(palette()));
        line->setPalette(secondary);
        return line;
    };

    opening_ = new QComboBox;
    opening_->setAccessibleName(tr("Open meetings in"));
    for (MeetingOpening opening : allMeetingOpenings())
        opening_->addItem(label(opening), rawValue(opening));
    shortcut_ = new QLineEdit;
    shortcut_->setAccessibleName(tr("Join the next lesson"));
    shortcut_->setPlaceholderText(tr("None"));
    shortcut_->setClearButtonEnabled(true);
    shortcut_->setToolTip(tr("Keys that join the next lesson from anywhere, written "
                             "like Ctrl+Alt+J; empty for none."));
    shortcutNote_ = secondaryLine(QString());
    shortcutNote_->hide();

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(tr("Open meetings in"), opening_);
    form->addRow(secondaryLine(tr("Zoom and Microsoft Teams meetings open in their app where it is "
                                  "installed; every other meeting opens in the browser.")));
    form->addRow(tr("Join the next lesson"), shortcut_);
    form->addRow(shortcutNote_);
    content->addLayout(form);

    remindUntilJoined_ = new QCheckBox(tr("Keep reminding me until I join"));
    remindUntilJoined_->setToolTip(
        tr("The start-now reminder stays until you press Join or close it, and comes "
           "back each minute of the lesson's first five."));
    content->addWidget(remindUntilJoined_);
    // editingFinished comes on Return or when the field loses focus, so a half-typed combination
    // is not judged at each key.
    connect(shortcut_, &QLineEdit::editingFinished, this, &JoiningCard::takeShortcut);
    connect(&settings_, &AppSettings::joinShortcutChanged, this, &JoiningCard::showSettings);

    connect(remindUntilJoined_, &QCheckBox::toggled, &settings_,
            &AppSettings::setRemindsUntilJoined);
    connect(&settings_, &AppSettings::remindsUntilJoinedChanged, this, &JoiningCard::showSettings);
    // activated reports only the user's own choice. The setCurrentIndex in showSettings therefore
    // writes nothing back and needs no signal blocker.
    connect(opening_, &QComboBox::activated, this, [this](int index) {
        if (auto opening = meetingOpeningFromRawValue(opening_->itemData(index).toString()))
            settings_.setOpenMeetingsIn(*opening);
    });
    connect(&settings_, &AppSettings::openMeetingsInChanged, this, &JoiningCard::showSettings);
    showSettings();
}

void JoiningCard::showSettings() {
    opening_->setCurrentIndex(opening_->findData(rawValue(settings_.openMeetingsIn())));
    // toggled also fires on setChecked, so without the blocker showing a setting would write it
    // again.
    const QSignalBlocker blocker(remindUntilJoined_);
    remindUntilJoined_->setChecked(settings_.remindsUntilJoined());
    // A field in use keeps its text, so a change made elsewhere does not overwrite the typing.
    // typedUnreadable_ belongs to that text and stays with it.
    if (!shortcut_->hasFocus()) {
        shortcut_->setText(
            QKeySequence::fromString(settings_.joinShortcut(), QKeySequence::PortableText)
                .toString(QKeySequence::NativeText));
        typedUnreadable_ = false;
    }
    showShortcutNote();
}

void JoiningCard::takeShortcut() {
    const QString typed = shortcut_->text().trimmed();
    // Typed as shown (the native text) or in the portable form: both read back the same here.
    QKeySequence keys = QKeySequence::fromString(typed, QKeySequence::NativeText);
    if (keys.count() != 1)
        keys = QKeySequence::fromString(typed, QKeySequence::PortableText);
    // Empty text is allowed and means no shortcut. "Ctrl+K, Ctrl+C" counts two combinations and is
    // refused, and the count is tested first so that keys[0] is looked at only when there is
    // exactly one. Refused text leaves the stored shortcut as it was.
    typedUnreadable_ = !typed.isEmpty() && (keys.count() != 1 || keys[0].key() == Qt::Key_unknown);
    if (typedUnreadable_) {
        showShortcutNote();
        return;
    }
    // The portable form reads the same under every interface language. Comparing first means that
    // leaving the field unchanged writes nothing.
    const QString stored = typed.isEmpty() ? QString() : keys.toString(QKeySequence::PortableText);
    if (stored != settings_.joinShortcut())
        settings_.setJoinShortcut(stored);
    showShortcutNote();
}

// Keeps a pointer and takes no ownership, so the shortcut must live as long as this card can still
// show its note.
void JoiningCard::followShortcut(const JoinShortcut& shortcut) {
    joinShortcut_ = &shortcut;
    connect(&shortcut, &JoinShortcut::problemChanged, this, &JoiningCard::showShortcutNote);
    showShortcutNote();
}

void JoiningCard::showShortcutNote() {
    QString note;
    // Unreadable text comes first, because the shortcut's problem concerns the stored keys and not
    // what stands in the field.
    if (typedUnreadable_)
        note = tr("Not a key combination: write it like Ctrl+Alt+J.");
    else if (joinShortcut_ && !joinShortcut_->problem().isEmpty())
        // The reason stays English in the log; here it is said in the teacher's words.
        note = tr("These keys do nothing here: %1.")
                   .arg(QCoreApplication::translate("GlobalShortcut",
                                                    joinShortcut_->problem().toUtf8().constData()));
    shortcutNote_->setText(note);
    shortcutNote_->setVisible(!note.isEmpty());
}

} // namespace tavrin
