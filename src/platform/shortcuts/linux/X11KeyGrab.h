#pragma once

#include "monitoring/GlobalShortcutRegistering.h"

#include <QAbstractNativeEventFilter>
#include <QList>
#include <QObject>

struct xcb_connection_t;

namespace tavrin {

// A global shortcut on X11: the key is grabbed on the root window of the X server Qt is
// connected to (with and without Caps Lock and Num Lock, which the press may carry), and its
// presses are taken from Qt's native events before any window sees them. (A QObject only as
// the context of the press's delayed call: no signals, so no meta-object that the
// command-line tool, which links this layer without a GUI, would pull in.)
class X11KeyGrab final : public QObject,
                         public QAbstractNativeEventFilter,
                         public GlobalShortcutRegistering {
public:
    // connection: Qt's own (QNativeInterface::QX11Application).
    explicit X11KeyGrab(xcb_connection_t* connection, QObject* parent = nullptr);
    ~X11KeyGrab() override;

    void setShortcut(const QString& keys, std::function<void()> pressed, Settled settled) override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

    // The X keysym of a key that can be a shortcut's last key (letters, digits, F1 to F24,
    // space), 0 for any other.
    static quint32 keysymOf(int qtKey);

private:
    Result grab(const QString& keys);
    void ungrab();
    // The key codes whose keys make the keysym, without a level of their own (a letter's lower
    // case, the first symbol of each key).
    QList<quint8> keycodesOf(quint32 keysym) const;

    xcb_connection_t* connection_;
    quint32 root_ = 0;
    QList<quint8> keycodes_;
    quint16 modifiers_ = 0;
    std::function<void()> pressed_;
};

} // namespace tavrin
