/*
 * Builds the messages about calendars that could not be read: a line, a shortened form of it for
 * limited space, and a full account with reasons. line and fitted share the wording in composed,
 * which is told how many names to show and how to write the first; fitted measures one wording
 * after another until one fits. An empty list gives empty texts before composed or earliestSince
 * is reached.
 */
#include "ui/common/CalendarFailureText.h"

#include "sources/CalendarFailureSentence.h"
#include "ui/common/HourAndMinute.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace tavrin {

namespace {

// Whether text, wrapped at word boundaries as a plain-text label wraps it, takes at most
// `lines` lines of `width` pixels, none of them wider.
bool fits(const QString& text, const QFont& font, int width, int lines) {
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    bool narrowEnough = true;
    // Each line needs its width before the next is created, since the width decides where the text
    // breaks. Word wrap does not split a long word, so only naturalTextWidth reveals one that
    // overflows.
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        narrowEnough = narrowEnough && line.naturalTextWidth() <= width;
        ++count;
    }
    layout.endLayout();
    return narrowEnough && count <= lines;
}

} // namespace

CalendarFailureText::CalendarFailureText(QList<FailingCalendar> failing, QLocale locale)
    : failing_(std::move(failing))
    , locale_(std::move(locale)) {}

QString CalendarFailureText::quoted(const QString& name) {
    return u'\u201c' + name + u'\u201d';
}

QString CalendarFailureText::line() const {
    if (failing_.isEmpty())
        return {};
    return composed(failing_.size(), failing_.front().status.name);
}

QString CalendarFailureText::fitted(const QFont& font, int width, int lines) const {
    if (failing_.isEmpty())
        return {};
    const QString& first = failing_.front().status.name;
    // With three calendars this tries all three names, then two and "1 more", then one and "2
    // more".
    for (qsizetype shown = failing_.size(); shown >= 1; --shown) {
        if (const QString text = composed(shown, first); fits(text, font, width, lines))
            return text;
    }
    // Only the first name is left: it loses its middle, a tenth of the width at a time.
    const QFontMetricsF metrics(font);
    QString text = composed(1, first);
    // At width 200 the name is cut to 200, 180 and so on down to 20; the step of at least 1 ends
    // the loop for widths below 10. If the last try is still too long, it is returned anyway.
    for (int nameWidth = width; nameWidth > 0 && !fits(text, font, width, lines);
         nameWidth -= std::max(1, width / 10))
        text = composed(1, metrics.elidedText(first, Qt::ElideMiddle, nameWidth));
    return text;
}

QString CalendarFailureText::fullText() const {
    if (failing_.isEmpty())
        return {};
    if (failing_.size() == 1)
        return tr("Could not read %1").arg(describedCalendar(failing_.front()));
    QStringList lines{tr("Could not read %n calendars:", nullptr, int(failing_.size()))};
    for (const FailingCalendar& calendar : failing_)
        lines << describedCalendar(calendar);
    return lines.join(u'\n');
}

// Needs a non-empty list and shownNames from 1 to its size.
QString CalendarFailureText::composed(qsizetype shownNames, const QString& firstName) const {
    const QString since = hourAndMinute(earliestSince(), locale_);
    if (failing_.size() == 1)
        return tr("Could not read %1 since %2").arg(quoted(firstName), since);
    QStringList names{quoted(firstName)};
    for (qsizetype i = 1; i < shownNames; ++i)
        names << quoted(failing_[i].status.name);
    const QString list = names.join(tr(", "));
    const int count = int(failing_.size());
    if (shownNames == failing_.size())
        return tr("Could not read %n calendars since %1: %2", nullptr, count).arg(since, list);
    // The strings go into one arg call, so a name that itself contains "%2" is not filled in.
    return tr("Could not read %n calendars since %1: %2 and %3 more", nullptr, count)
        .arg(since, list, QString::number(failing_.size() - shownNames));
}

QString CalendarFailureText::describedCalendar(const FailingCalendar& calendar) const {
    return tr("%1 since %2: %3")
        .arg(quoted(calendar.status.name), hourAndMinute(calendar.since, locale_),
             CalendarFailureSentence::of(calendar.status));
}

// The minimum of an empty range is undefined, so callers rule that out first.
Date CalendarFailureText::earliestSince() const {
    return std::ranges::min(failing_, {}, &FailingCalendar::since).since;
}

} // namespace tavrin
