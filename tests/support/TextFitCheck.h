#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

class QImage;
class QWidget;

namespace tavrin::test {

// A text that a laid-out window does not show whole, or a widget placed where it is cut off.
struct TextFitOffender {
    QString window;  // the window's accessible name, title or object name
    QString widget;  // the widget's object name, else its accessible name, else its class
    QString text;    // the text that does not fit
    QString problem; // what is wrong, with the sizes measured
    QRect area;      // where, in the window's coordinates
};

void PrintTo(const TextFitOffender& offender, std::ostream* out);
QString describe(const QList<TextFitOffender>& offenders);
// The window drawn with each offender's area outlined, to look at.
QImage outlined(const QWidget& window, const QList<TextFitOffender>& offenders);

// What a window may show shortened by design: outside input (a student's or a calendar's name)
// longer than any room, cut with an ellipsis, whose full text stays in the widget's tooltip or
// accessible name.
struct TextFitAllowance {
    QStringList elidedTexts;
};

// Walks the visible widgets of a laid-out window (shown or grabbed, at the size it opens with)
// and reports every text that does not fit and every widget cut off:
//
// - A text needs its room: the size its font needs, wrapped at the widget's width where the
//   widget wraps, is within the rectangle the widget draws it in. Labels (plain or rich text, the
//   label's margin and indent taken off); push buttons (their face less half the style's button
//   margin on each side: a style sheet's padding may take the text, the edge may not); check
//   boxes and radio buttons (the style's contents rectangle); an icon's width taken off each; a
//   button its owner draws, in its font and rectangle; a line edit's placeholder while it is
//   empty, and the value a spin box or date edit shows; every item of a combo box (each is shown
//   once chosen; measured by its ink, as Qt sizes the box); every item of a list, which must fit
//   the list's width. A widget that a layout gave less than the minimum its size policy asks for
//   is squeezed, whatever it shows. One offender per widget: its first problem.
// - A label that elides by design (it shows an ellipsis-shortened form of the full text its
//   accessible name or tooltip holds) must show its full text: in a layout that has room, which
//   is what a window at its opening size with a teacher's usual texts has, nothing is shortened.
//   Only a text the allowance names may be shortened, and only with its full text reachable.
// - Siblings do not overlap, and every widget lies inside its parent, but for the content of a
//   scroll area, which scrolls; a scroll area that cannot scroll sideways is as wide as its
//   content.
QList<TextFitOffender> textFitOffenders(const QWidget& window,
                                        const TextFitAllowance& allowed = {});

} // namespace tavrin::test
