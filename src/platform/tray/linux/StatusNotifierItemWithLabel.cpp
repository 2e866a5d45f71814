/*
 * Stands in for Qt's adaptor on the same item: reads and calls are passed to qt_ by name through
 * the meta-object system, and the label is the only value kept here.
 */
#include "platform/tray/linux/StatusNotifierItemWithLabel.h"

namespace tavrin {

StatusNotifierItemWithLabel::StatusNotifierItemWithLabel(QObject* item,
                                                         QDBusAbstractAdaptor* qtAdaptor)
    : QDBusAbstractAdaptor(item)
    , qt_(qtAdaptor) {
    // Qt's signals are not sent once this adaptor has the interface: they are sent as ours.
    for (const char* signal :
         {SIGNAL(NewAttentionIcon()), SIGNAL(NewIcon()), SIGNAL(NewOverlayIcon()),
          SIGNAL(NewMenu()), SIGNAL(NewStatus(QString)), SIGNAL(NewTitle()), SIGNAL(NewToolTip())})
        connect(qt_, signal, this, signal);
}

void StatusNotifierItemWithLabel::setLabel(const QString& label) {
    label_ = label;
    // The text goes out twice because the label and its guide are both read from label().
    emit XAyatanaNewLabel(label_, label_);
}

QVariant StatusNotifierItemWithLabel::fromQt(const char* name) const {
    // A name that Qt's adaptor does not have gives an invalid QVariant.
    return qt_->property(name);
}

void StatusNotifierItemWithLabel::Activate(int x, int y) {
    // The slot is looked up at run time by name and argument types, so both must match Qt's
    // exactly.
    QMetaObject::invokeMethod(qt_, "Activate", Q_ARG(int, x), Q_ARG(int, y));
}

void StatusNotifierItemWithLabel::ContextMenu(int x, int y) {
    QMetaObject::invokeMethod(qt_, "ContextMenu", Q_ARG(int, x), Q_ARG(int, y));
}

void StatusNotifierItemWithLabel::Scroll(int delta, const QString& orientation) {
    QMetaObject::invokeMethod(qt_, "Scroll", Q_ARG(int, delta), Q_ARG(QString, orientation));
}

void StatusNotifierItemWithLabel::SecondaryActivate(int x, int y) {
    QMetaObject::invokeMethod(qt_, "SecondaryActivate", Q_ARG(int, x), Q_ARG(int, y));
}

} // namespace tavrin
