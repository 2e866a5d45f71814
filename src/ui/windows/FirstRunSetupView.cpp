/*
 * Shows the welcome guide's pages with one set of widgets that is refilled for each page. The
 * constructor builds them and fixes the sizes that must not change between pages; after that
 * showStep() is the one place that changes the page, and it sets step_ and every widget that
 * depends on it. Back and Continue both go through it, and on the last page goForward() stores the
 * completion and closes the window instead.
 */
#include "ui/windows/FirstRunSetupView.h"

#include "settings/AppSettings.h"
#include "ui/common/CalendarInvitation.h"
#include "ui/common/SystemStyle.h"
#include "ui/windows/SetupPageIndicator.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavrin {

namespace {

constexpr int symbolSize = 58;
// Width of both the text and the button row, so their edges line up. The text's height is measured
// at this width too.
constexpr int textWidth = 500;

} // namespace

FirstRunSetupView::FirstRunSetupView(std::shared_ptr<AppSettings> settings, WindowOpening& windows,
                                     std::function<void()> closeWindow, QWidget* parent)
    : QWidget(parent)
    , settings_(std::move(settings))
    , closeWindow_(std::move(closeWindow)) {
    setMinimumSize(620, 420);

    symbol_ = new QLabel(this);
    symbol_->setAlignment(Qt::AlignCenter);
    title_ = new QLabel(this);
    title_->setTextFormat(Qt::PlainText);
    title_->setAlignment(Qt::AlignCenter);
    SystemStyle::styleLabel(*title_, TextStyle::largeTitle, QFont::Bold);
    detail_ = new QLabel(this);
    detail_->setTextFormat(Qt::PlainText);
    // Under the title on every page, however short its text.
    detail_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    detail_->setWordWrap(true);
    detail_->setFixedWidth(textWidth);
    // The font has to be set before the heights are measured below, since it decides where the
    // lines break.
    SystemStyle::styleLabel(*detail_, TextStyle::title3);
    // As high as the longest page's text, on every page.
    int detailHeight = 0;
    // Puts each page's text into the real label to measure it and keeps the largest height: 60, 84
    // and 72 would give 84. The text left behind is replaced by showStep(0).
    for (const SetupStep& page : steps()) {
        detail_->setText(page.detail);
        detailHeight = std::max(detailHeight, detail_->heightForWidth(textWidth));
    }
    detail_->setFixedHeight(detailHeight);
    calendarButton_ = new QPushButton(CalendarInvitation::buttonLabel(), this);
    calendarButton_->setAccessibleName(CalendarInvitation::buttonLabel());
    // sizePolicy() returns a copy, so the changed policy has to be set again. Without the flag,
    // hiding the button would close its gap and shift the widgets around it.
    QSizePolicy keepsItsPlace = calendarButton_->sizePolicy();
    keepsItsPlace.setRetainSizeWhenHidden(true);
    calendarButton_->setSizePolicy(keepsItsPlace);
    // windows is captured by reference and must stay alive for as long as the button can be
    // clicked.
    connect(calendarButton_, &QPushButton::clicked, this,
            [&windows] { CalendarInvitation::openCalendarSettings(windows); });
    indicator_ = new SetupPageIndicator(int(steps().size()), this);

    backButton_ = new QPushButton(tr("Back"), this);
    forwardButton_ = new QPushButton(this);
    forwardButton_->setDefault(true);
    SystemStyle::makeProminent(*forwardButton_);
    connect(backButton_, &QPushButton::clicked, this, [this] { showStep(step_ - 1); });
    connect(forwardButton_, &QPushButton::clicked, this, &FirstRunSetupView::goForward);

    auto* buttons = new QWidget(this);
    buttons->setMaximumWidth(textWidth);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addWidget(backButton_);
    buttonRow->addStretch(1);
    buttonRow->addWidget(forwardButton_);

    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(42, 42, 42, 42);
    stack->setSpacing(24);
    stack->addStretch(1);
    stack->addWidget(symbol_, 0, Qt::AlignHCenter);
    stack->addWidget(title_, 0, Qt::AlignHCenter);
    stack->addWidget(detail_, 0, Qt::AlignHCenter);
    stack->addWidget(calendarButton_, 0, Qt::AlignHCenter);
    stack->addWidget(indicator_, 0, Qt::AlignHCenter);
    stack->addWidget(buttons);
    stack->setAlignment(buttons, Qt::AlignHCenter);
    stack->addStretch(1);
    buttons->setFixedWidth(textWidth);

    // Enter and Space press the page's main button; Tab reaches Back.
    setFocusProxy(forwardButton_);
    // Comes last because it fills the symbol, texts, indicator and buttons, which must all exist
    // by now.
    showStep(0);
}

QString FirstRunSetupView::shownTitle() const {
    return title_->text();
}

void FirstRunSetupView::showStep(int step) {
    // A step out of range is moved to the nearest page: with five pages, -1 shows page 0 and 9
    // shows page 4.
    step_ = std::clamp(step, 0, int(steps().size()) - 1);
    const SetupStep& page = steps()[step_];
    // The pixmap is a fifth larger than the nominal size, in whole numbers: 58 + 11 = 69.
    symbol_->setPixmap(SystemStyle::symbol(page.symbolName, SystemStyle::accent(*this),
                                           symbolSize + symbolSize / 5, *this));
    title_->setText(page.title);
    detail_->setText(page.detail);
    calendarButton_->setVisible(page.offersCalendarSettings);
    indicator_->setCurrent(step_);
    backButton_->setEnabled(step_ > 0);
    const bool last = step_ == steps().size() - 1;
    forwardButton_->setText(last ? tr("Finish") : tr("Continue"));
}

void FirstRunSetupView::goForward() {
    if (step_ < steps().size() - 1) {
        showStep(step_ + 1);
        return;
    }
    // Stored first, so whatever runs when the window closes already sees it.
    settings_->setHasCompletedWelcome(true);
    // Closing may run code that is not under this view's control, so no member is used after it.
    if (closeWindow_)
        closeWindow_();
    else
        window()->close();
}

} // namespace tavrin
