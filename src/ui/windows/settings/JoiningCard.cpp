#include "ui/windows/settings/JoiningCard.h"

#include "ui/common/SystemColors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace tavrin {

JoiningCard::JoiningCard(AppSettings& settings, QWidget* parent)
    : QWidget(parent)
    , settings_(settings) {
    auto* content = new QVBoxLayout(this);
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(10);

    opening_ = new QComboBox;
    opening_->setAccessibleName(QStringLiteral("Open meetings in"));
    for (MeetingOpening opening : allMeetingOpenings())
        opening_->addItem(label(opening), rawValue(opening));
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setFieldGrowthPolicy(QFormLayout::FieldsStayAtSizeHint);
    form->addRow(QStringLiteral("Open meetings in"), opening_);
    content->addLayout(form);

    auto* detail =
        new QLabel(QStringLiteral("Zoom and Microsoft Teams meetings open in their app where it is "
                                  "installed; every other meeting opens in the browser."));
    detail->setTextFormat(Qt::PlainText);
    detail->setWordWrap(true);
    QFont smaller = detail->font();
    smaller.setPointSizeF(smaller.pointSizeF() * 0.95);
    detail->setFont(smaller);
    QPalette secondary = detail->palette();
    secondary.setColor(QPalette::WindowText, SystemColors::secondaryText(palette()));
    detail->setPalette(secondary);
    content->addWidget(detail);

    remindUntilJoined_ = new QCheckBox(QStringLiteral("Keep reminding me until I join"));
    remindUntilJoined_->setToolTip(
        QStringLiteral("The start-now reminder stays until you press Join or close it, and comes "
                       "back each minute of the lesson's first five."));
    content->addWidget(remindUntilJoined_);

    connect(remindUntilJoined_, &QCheckBox::toggled, &settings_,
            &AppSettings::setRemindsUntilJoined);
    connect(&settings_, &AppSettings::remindsUntilJoinedChanged, this, &JoiningCard::showSettings);
    connect(opening_, &QComboBox::activated, this, [this](int index) {
        if (auto opening = meetingOpeningFromRawValue(opening_->itemData(index).toString()))
            settings_.setOpenMeetingsIn(*opening);
    });
    connect(&settings_, &AppSettings::openMeetingsInChanged, this, &JoiningCard::showSettings);
    showSettings();
}

void JoiningCard::showSettings() {
    opening_->setCurrentIndex(opening_->findData(rawValue(settings_.openMeetingsIn())));
    const QSignalBlocker blocker(remindUntilJoined_);
    remindUntilJoined_->setChecked(settings_.remindsUntilJoined());
}

} // namespace tavrin
