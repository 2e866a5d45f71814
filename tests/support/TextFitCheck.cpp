/*
 * Finds widgets of a window whose text is cut off, shortened, squeezed, overlapped or placed
 * outside their parent. textFitOffenders() starts a Walk, which visits the window and its visible
 * descendants, compares the space each text needs with the space the style leaves for it, and
 * collects the offenders. The sizes are read as they stand, so the window must have been laid out
 * before. describe() and outlined() turn the resulting list into text and into a marked picture.
 */
#include "TextFitCheck.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QToolButton>
#include <cmath>
#include <optional>

namespace tavrin::test {

namespace {

// Rounding of fractional text widths: a label laid out at its size hint may measure a pixel over.
constexpr int roundingSlack = 1;
// Only this single character counts as a sign of shortening; three full stops do not.
const QChar ellipsis(0x2026);

// The class name is the last resort, so a report has a name for the window even when nobody gave
// it one.
QString windowName(const QWidget& window) {
    for (const QString& name : {window.accessibleName(), window.windowTitle(), window.objectName()})
        if (!name.isEmpty())
            return name;
    return QString::fromLatin1(window.metaObject()->className());
}

// The object name wins over the accessible name: a QLabel with the object name "title" becomes
// QLabel #title, and one with neither is just QLabel.
QString widgetName(const QWidget& widget) {
    QString name = QString::fromLatin1(widget.metaObject()->className());
    if (!widget.objectName().isEmpty())
        name += QStringLiteral(" #") + widget.objectName();
    else if (!widget.accessibleName().isEmpty())
        name += QStringLiteral(" \"") + widget.accessibleName() + u'"';
    return name;
}

// What the widget shows, for naming it in a report.
QString shownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget))
        return label->text();
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
        return button->text();
    return widget.accessibleName();
}

QString sizeText(QSize size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A double ampersand stands for a visible one, so it is parked on a private-use character while
// the single ones are removed: "Save && &Close" ends as "Save & Close". Removing first would lose
// both kinds.
QString withoutMnemonics(QString text) {
    static const QString placeholder(QChar(0xE000));
    text.replace(QStringLiteral("&&"), placeholder);
    text.remove(u'&');
    return text.replace(placeholder, QStringLiteral("&"));
}

// The state of one pass over a window. It keeps references to the window and the allowance, so
// both must outlive it; textFitOffenders() uses it within a single expression.
class Walk {
public:
    Walk(const QWidget& window, const TextFitAllowance& allowed)
        : window_(window)
        , allowed_(allowed) {}

    QList<TextFitOffender> run() {
        visit(window_);
        return offenders_;
    }

private:
    // One offender per widget: the first of its problems.
    void report(const QWidget& widget, const QString& text, const QString& problem) {
        // Problems of one widget that follow each other collapse into the first, so the order of
        // the checks decides which one is named.
        if (!reported_.isEmpty() && reported_.back() == &widget)
            return;
        // Kept in step with offenders_, which holds only texts and has no pointer to compare.
        reported_.append(&widget);
        // The area is in the window's coordinates, which is what outlined() draws in. mapTo()
        // requires the window to be an ancestor of the widget or the widget itself, which holds
        // because the walk only descends from the window.
        offenders_.append({windowName(window_), widgetName(widget), text, problem,
                           QRect(widget.mapTo(&window_, QPoint()), widget.size())});
    }

    // Width and height are judged separately, each with the slack: in 100 px of room a text of 101
    // px passes and one of 102 px is reported.
    void needs(const QWidget& widget, const QString& text, QSize needed, QSize room) {
        if (needed.width() > room.width() + roundingSlack ||
            needed.height() > room.height() + roundingSlack)
            report(widget, text,
                   QStringLiteral("needs %1 px, has %2").arg(sizeText(needed), sizeText(room)));
    }

    void visit(const QWidget& widget) {
        // Comes before the text checks: a squeezed widget often has too little room for its text
        // as well, and the report should then name the cause.
        checkSqueezed(widget);
        if (const auto* label = qobject_cast<const QLabel*>(&widget))
            checkLabel(*label);
        else if (const auto* button = qobject_cast<const QAbstractButton*>(&widget))
            checkButton(*button);
        else if (const auto* edit = qobject_cast<const QLineEdit*>(&widget))
            checkLineEdit(*edit);
        else if (const auto* combo = qobject_cast<const QComboBox*>(&widget))
            checkComboBox(*combo);
        if (const auto* list = qobject_cast<const QListWidget*>(&widget))
            checkListItems(*list);
        if (const auto* area = qobject_cast<const QScrollArea*>(&widget))
            checkScrollsSideways(*area);
        QList<const QWidget*> children;
        for (const QObject* object : widget.children()) {
            const auto* child = qobject_cast<const QWidget*>(object);
            // Visibility is asked relative to the window, so this also works while the window
            // itself is not shown. Child windows such as dialogs are left out, since their
            // geometry is not relative to this parent.
            if (child && !child->isWindow() && child->isVisibleTo(&window_))
                children.append(child);
        }
        // Needs the siblings together, so they are gathered before the walk descends into each of
        // them.
        checkPlacement(widget, children);
        for (const QWidget* child : children)
            visit(*child);
    }

    // Less than the minimum its size policy asks of the layout: the layout had no room.
    void checkSqueezed(const QWidget& widget) {
        // Without a layout in the parent, nothing has promised the widget its minimum, and a
        // window's size is not set by a parent's layout.
        if (widget.isWindow() || !widget.parentWidget() || !widget.parentWidget()->layout())
            return;
        const QSizePolicy::Policy policy = widget.sizePolicy().horizontalPolicy();
        if (policy == QSizePolicy::Ignored)
            return;
        // A policy that may shrink goes down to the minimum size hint; the others hold at least
        // the size hint. With hints of 80 and 60 px, Preferred needs 60 and Fixed needs 80. A
        // widget without any hint yields -1 and passes.
        int minimum = (policy & QSizePolicy::ShrinkFlag)
                          ? widget.minimumSizeHint().width()
                          : std::max(widget.sizeHint().width(), widget.minimumSizeHint().width());
        // An explicit minimum width replaces the hints, even when it is smaller, as it does in
        // Qt's layouts.
        if (widget.minimumWidth() > 0)
            minimum = widget.minimumWidth();
        if (widget.width() < minimum)
            report(widget, shownText(widget),
                   QStringLiteral("squeezed to %1 px wide, needs %2")
                       .arg(widget.width())
                       .arg(minimum));
    }

    void checkLabel(const QLabel& label) {
        const QString text = label.text();
        if (text.isEmpty())
            return;
        // Runs before the measurement because a shortened text usually fits its label: the size
        // check alone would not notice it.
        checkElided(label, text);
        const int margin = label.margin();
        // Takes off in turn what QLabel keeps free: contents 100 px wide with a margin of 4 and an
        // indent of 3 leave 100 - 8 - 3 = 89 px for the text.
        QRect room = label.contentsRect().adjusted(margin, margin, -margin, -margin);
        int indent = label.indent();
        // A negative indent leaves the choice to QLabel, which takes half the width of an x if the
        // label has a frame and nothing otherwise.
        if (indent < 0 && label.frameWidth() > 0)
            indent = label.fontMetrics().horizontalAdvance(u'x') / 2;
        if (indent > 0)
            room.setWidth(room.width() - indent);
        // Follows QLabel's own choice for automatic format. Markup measured as plain text would
        // count its tags as visible characters.
        const bool rich = label.textFormat() == Qt::RichText ||
                          (label.textFormat() == Qt::AutoText && Qt::mightBeRichText(text));
        needs(label, text, rich ? richTextSize(label, room.width()) : plainTextSize(label, room),
              room.size());
    }

    static QSize plainTextSize(const QLabel& label, const QRect& room) {
        // With word wrap the width is bounded by the room, so a text that is too long shows up as
        // extra height; without it the bounds are practically endless and the natural width comes
        // out. Only a label with a buddy treats an ampersand as a mnemonic mark.
        int flags = Qt::TextExpandTabs | (label.wordWrap() ? Qt::TextWordWrap : 0);
        if (label.buddy())
            flags |= Qt::TextShowMnemonic;
        const QRect bounds(0, 0, label.wordWrap() ? room.width() : QWIDGETSIZE_MAX,
                           QWIDGETSIZE_MAX);
        return label.fontMetrics().boundingRect(bounds, flags, label.text()).size();
    }

    static QSize richTextSize(const QLabel& label, int width) {
        QTextDocument document;
        document.setDefaultFont(label.font());
        // The default margin of a document would be added to both dimensions and make fitting
        // labels look too small.
        document.setDocumentMargin(0);
        document.setHtml(label.text());
        // Left unset, the text width lets lines break only where the markup breaks them, which
        // matches a label without word wrap.
        if (label.wordWrap())
            document.setTextWidth(width);
        // Fractions are rounded up, so that a partly used pixel counts as needed.
        return {static_cast<int>(std::ceil(document.idealWidth())),
                static_cast<int>(std::ceil(document.size().height()))};
    }

    // Shows an ellipsis that its full text, in its accessible name or tooltip, does not have.
    void checkElided(const QWidget& widget, const QString& shown) {
        if (!shown.contains(ellipsis))
            return;
        QString full;
        // A tooltip that looks like markup is shown as such: its text is what it says.
        const QString tip = Qt::mightBeRichText(widget.toolTip())
                                ? QTextDocumentFragment::fromHtml(widget.toolTip()).toPlainText()
                                : widget.toolTip();
        // The longest candidate without an ellipsis counts as the full text: a label showing
        // "Algebra, chap…" with the tooltip "Algebra, chapter 3" is reported with the tooltip's
        // text.
        for (const QString& candidate :
             {widget.accessibleName(), widget.accessibleDescription(), tip}) {
            if (candidate.size() > full.size() && !candidate.contains(ellipsis))
                full = candidate;
        }
        if (full.isEmpty())
            return; // the text itself has an ellipsis ("Reading your calendars…")
        // An allowed text need only be part of the full one. It excuses the shortening alone;
        // checkLabel() still measures what is shown.
        for (const QString& allowed : allowed_.elidedTexts)
            if (full.contains(allowed))
                return;
        report(widget, full, QStringLiteral("shortened to \"%1\"").arg(shown));
    }

    // Rebuilds from public getters what the button hands to its style, since initStyleOption() is
    // protected. The style's rectangles and margins can depend on these features.
    static QStyleOptionButton buttonOption(const QAbstractButton& button) {
        QStyleOptionButton option;
        option.initFrom(&button);
        option.text = button.text();
        option.icon = button.icon();
        option.iconSize = button.iconSize();
        if (const auto* push = qobject_cast<const QPushButton*>(&button)) {
            if (push->isFlat())
                option.features |= QStyleOptionButton::Flat;
            if (push->autoDefault())
                option.features |= QStyleOptionButton::AutoDefaultButton;
            if (push->isDefault())
                option.features |= QStyleOptionButton::DefaultButton;
            if (push->menu())
                option.features |= QStyleOptionButton::HasMenu;
        }
        return option;
    }

    // The room depends on the kind of button: the style's contents rectangle, which leaves out the
    // indicator, for check boxes and radio buttons, and the face or the whole rectangle for the
    // rest.
    void checkButton(const QAbstractButton& button) {
        const QString text = withoutMnemonics(button.text());
        if (text.isEmpty())
            return;
        QRect room;
        const QStyleOptionButton option = buttonOption(button);
        if (qobject_cast<const QCheckBox*>(&button))
            room = button.style()->subElementRect(QStyle::SE_CheckBoxContents, &option, &button);
        else if (qobject_cast<const QRadioButton*>(&button))
            room = button.style()->subElementRect(QStyle::SE_RadioButtonContents, &option, &button);
        else if (qobject_cast<const QPushButton*>(&button)) {
            // The face of the button less half the style's margin on each side: a style sheet's
            // padding may take the text, its border and its edge may not.
            const int margin =
                button.style()->pixelMetric(QStyle::PM_ButtonMargin, &option, &button) / 2;
            // With a style margin of 6, a button 90 px wide leaves 90 - 3 - 3 = 84 px.
            room = button.rect().adjusted(margin, 0, -margin, 0);
        } else {
            // Drawn by its owner, in the button's font and rectangle.
            room = button.rect();
        }
        // The icon costs its width and a gap of 4 px: with one of 16 px, 84 px of room become 64.
        if (!button.icon().isNull())
            room.setWidth(room.width() - button.iconSize().width() - 4);
        needs(button, text, button.fontMetrics().size(Qt::TextSingleLine, text), room.size());
    }

    // The span between the line edit's side buttons (its icon, its clear button).
    static QRect lineEditTextRoom(const QLineEdit& edit) {
        QStyleOptionFrame option;
        option.initFrom(&edit);
        // The style subtracts the frame from the contents rectangle by this width, so a frameless
        // edit has to pass 0.
        option.lineWidth = edit.hasFrame() ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth,
                                                                       &option, &edit)
                                           : 0;
        QRect room = edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
        room = room.marginsRemoved(edit.textMargins());
        for (const QToolButton* side : edit.findChildren<const QToolButton*>()) {
            if (!side->isVisibleTo(&edit))
                continue;
            // The half in which the button's centre lies tells which end it shortens. QRect's
            // right() is the last pixel inside, hence the steps of one: a button starting at x =
            // 176 in an edit 200 px wide moves the right end to 175 at most.
            if (side->geometry().center().x() < edit.width() / 2)
                room.setLeft(std::max(room.left(), side->geometry().right() + 1));
            else
                room.setRight(std::min(room.right(), side->geometry().left() - 1));
        }
        constexpr int horizontalMargin = 2; // QLineEdit's own, on each side
        return room.adjusted(horizontalMargin, 0, -horizontalMargin, 0);
    }

    // The placeholder while the field is empty; the value a spin box or date edit shows.
    void checkLineEdit(const QLineEdit& edit) {
        // What a user types into a plain line edit scrolls with the cursor, so its length is no
        // layout problem and is left out.
        const bool showsValue = qobject_cast<const QAbstractSpinBox*>(edit.parentWidget());
        const QString text = edit.text().isEmpty() ? edit.placeholderText()
                             : showsValue          ? edit.text()
                                                   : QString();
        if (text.isEmpty())
            return;
        needs(edit, text, edit.fontMetrics().size(Qt::TextSingleLine, text),
              lineEditTextRoom(edit).size());
    }

    // Every item is shown in the box once chosen: the widest must fit as the current one does.
    void checkComboBox(const QComboBox& combo) {
        // An editable box shows its text in a line edit of its own, which the walk reaches as a
        // child.
        if (combo.isEditable() || combo.count() == 0)
            return;
        int widest = 0;
        for (int item = 1; item < combo.count(); ++item) {
            if (combo.fontMetrics().horizontalAdvance(combo.itemText(item)) >
                combo.fontMetrics().horizontalAdvance(combo.itemText(widest)))
                widest = item;
        }
        // Describes the box as if the widest item were chosen, without changing the selection and
        // setting off its signals.
        QStyleOptionComboBox option;
        option.initFrom(&combo);
        option.currentText = combo.itemText(widest);
        option.currentIcon = combo.itemIcon(widest);
        option.iconSize = combo.iconSize();
        option.frame = combo.hasFrame();
        option.subControls = QStyle::SC_All;
        QRect room = combo.style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                   QStyle::SC_ComboBoxEditField, &combo);
        // A pixel stays free on each side, and an icon takes its width and 4 px more: a field of
        // 100 px with an icon of 16 px leaves 78 px.
        room.adjust(1, 0, -1, 0);
        if (!option.currentIcon.isNull())
            room.setWidth(room.width() - option.iconSize.width() - 4);
        // Measured by its ink, as Qt sizes a combo box: a full-width bracket ends in blank space.
        needs(combo, option.currentText,
              {combo.fontMetrics().boundingRect(option.currentText).width(),
               combo.fontMetrics().height()},
              room.size());
    }

    // Each item needs the width its delegate asks for; what the list's viewport does not show
    // is cut off (a list that has to be scrolled sideways to read a title is no better).
    void checkListItems(const QListWidget& list) {
        // The spacing lies on both sides of an item: a viewport of 200 px with a spacing of 4
        // shows 192 px.
        const int shown = list.viewport()->width() - 2 * list.spacing();
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem* item = list.item(row);
            const int needed = list.sizeHintForIndex(list.model()->index(row, 0)).width();
            if (!item->isHidden() && needed > shown) {
                report(
                    list, item->text(),
                    QStringLiteral("item needs %1 px, the list shows %2").arg(needed).arg(shown));
                // The first item that is too wide is enough, as the offender is the list and not
                // the item.
                return;
            }
        }
    }

    void checkScrollsSideways(const QScrollArea& area) {
        const QWidget* content = area.widget();
        // Where a horizontal bar may appear, wide content can still be reached; only with the bar
        // always off is it lost.
        if (!content || area.horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
            return;
        if (content->width() > area.viewport()->width())
            report(
                area, area.accessibleName(),
                QStringLiteral("content %1 px wide in a view of %2 that does not scroll sideways")
                    .arg(content->width())
                    .arg(area.viewport()->width()));
    }

    // Children's geometry is relative to the parent, so it compares directly with the parent's
    // rect() and with the siblings.
    void checkPlacement(const QWidget& parent, const QList<const QWidget*>& children) {
        // A scroll area's content moves inside its viewport.
        const bool scrolls =
            qobject_cast<const QAbstractScrollArea*>(parent.parentWidget()) &&
            static_cast<const QAbstractScrollArea*>(parent.parentWidget())->viewport() == &parent;
        for (qsizetype i = 0; i < children.size(); ++i) {
            const QRect placed = children[i]->geometry();
            if (placed.isEmpty())
                continue;
            // Only this check is waived for scrolled content; overlaps inside a viewport still
            // count.
            if (!scrolls && !parent.rect().contains(placed))
                report(*children[i], shownText(*children[i]),
                       QStringLiteral("lies at %1,%2 %3, outside its parent's %4")
                           .arg(placed.x())
                           .arg(placed.y())
                           .arg(sizeText(placed.size()), sizeText(parent.size())));
            // Starting after i compares each pair once and blames the earlier sibling. Edges that
            // merely touch do not intersect: one widget may end at x = 99 and the next begin at
            // 100.
            for (qsizetype j = i + 1; j < children.size(); ++j) {
                if (placed.intersects(children[j]->geometry()))
                    report(*children[i], shownText(*children[i]),
                           QStringLiteral("overlaps %1").arg(widgetName(*children[j])));
            }
        }
    }

    const QWidget& window_;
    const TextFitAllowance& allowed_;
    QList<TextFitOffender> offenders_;
    QList<const QWidget*> reported_;
};

} // namespace

// GoogleTest picks this up by its name and signature when a failed assertion prints an offender.
void PrintTo(const TextFitOffender& offender, std::ostream* out) {
    *out << offender.window.toStdString() << ": " << offender.widget.toStdString() << " \""
         << offender.text.toStdString() << "\" " << offender.problem.toStdString();
}

QString describe(const QList<TextFitOffender>& offenders) {
    QStringList lines;
    // All four texts go into one arg() call, so a "%1" inside a widget's text is not taken for a
    // placeholder. An empty list gives an empty string.
    for (const TextFitOffender& offender : offenders)
        lines << QStringLiteral("%1: %2 \"%3\" %4")
                     .arg(offender.window, offender.widget, offender.text, offender.problem);
    return lines.join(u'\n');
}

QImage outlined(const QWidget& window, const QList<TextFitOffender>& offenders) {
    // grab() is not const, as it may lay out the window before rendering it. The image keeps the
    // device pixel ratio, so the offenders' areas can be drawn without scaling.
    QImage image = const_cast<QWidget&>(window).grab().toImage();
    QPainter painter(&image);
    painter.setPen(QPen(Qt::red, 2));
    for (const TextFitOffender& offender : offenders)
        painter.drawRect(offender.area);
    return image;
}

QList<TextFitOffender> textFitOffenders(const QWidget& window, const TextFitAllowance& allowed) {
    return Walk(window, allowed).run();
}

} // namespace tavrin::test
