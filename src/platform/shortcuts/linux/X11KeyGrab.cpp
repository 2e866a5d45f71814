/*
 * Grabs one key combination on the X root window and calls back when it is pressed. setShortcut()
 * drops the old grab, then grab() turns the text into a keysym, a modifier mask and key codes and
 * asks the X server for them. keycodes_ and modifiers_ record what is held: ungrab() releases by
 * them and nativeEventFilter() recognises a press by them. An empty keycodes_ means that nothing
 * is grabbed.
 */
#include "platform/shortcuts/linux/X11KeyGrab.h"

#include <QCoreApplication>
#include <QKeySequence>
#include <QTimer>
#include <memory>
#include <xcb/xcb.h>

namespace tavrin {

namespace {

// Caps Lock and Num Lock (Mod2 on every usual keyboard map): a press counts with either on.
constexpr quint16 lockMasks = XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2;
// An X grab matches the modifier state exactly, so each state of the two locks needs a grab of its
// own.
constexpr quint16 lockCombinations[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2, lockMasks};

// Alt is taken as Mod1 and Meta as Mod4. Other Qt modifiers, such as the keypad's, add nothing to
// the mask.
quint16 modifierMask(Qt::KeyboardModifiers modifiers) {
    quint16 mask = 0;
    if (modifiers & Qt::ControlModifier)
        mask |= XCB_MOD_MASK_CONTROL;
    if (modifiers & Qt::AltModifier)
        mask |= XCB_MOD_MASK_1;
    if (modifiers & Qt::ShiftModifier)
        mask |= XCB_MOD_MASK_SHIFT;
    if (modifiers & Qt::MetaModifier)
        mask |= XCB_MOD_MASK_4;
    return mask;
}

} // namespace

X11KeyGrab::X11KeyGrab(xcb_connection_t* connection, QObject* parent)
    : QObject(parent)
    , connection_(connection) {
    // The root of the connection's first screen; presses are compared with it in
    // nativeEventFilter().
    root_ = xcb_setup_roots_iterator(xcb_get_setup(connection_)).data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

X11KeyGrab::~X11KeyGrab() {
    ungrab();
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

// Letters give their lower-case symbol, because keycodesOf() looks at the unshifted one. The
// function keys are consecutive in both tables: F5 gives 0xffbe + 4 = 0xffc2.
quint32 X11KeyGrab::keysymOf(int qtKey) {
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z)
        return 'a' + (qtKey - Qt::Key_A);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9)
        return '0' + (qtKey - Qt::Key_0);
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24)
        return 0xffbe + (qtKey - Qt::Key_F1); // XK_F1
    if (qtKey == Qt::Key_Space)
        return ' ';
    return 0;
}

// Waits for the server's reply. The list is empty when that fails or no key has the symbol, and
// holds several codes when several keys do.
QList<quint8> X11KeyGrab::keycodesOf(quint32 keysym) const {
    const xcb_setup_t* setup = xcb_get_setup(connection_);
    const int first = setup->min_keycode;
    const int count = setup->max_keycode - setup->min_keycode + 1;
    xcb_get_keyboard_mapping_cookie_t cookie =
        xcb_get_keyboard_mapping(connection_, setup->min_keycode, static_cast<quint8>(count));
    std::unique_ptr<xcb_get_keyboard_mapping_reply_t, decltype(&free)> reply(
        xcb_get_keyboard_mapping_reply(connection_, cookie, nullptr), &free);
    QList<quint8> keycodes;
    if (!reply)
        return keycodes;
    const xcb_keysym_t* symbols = xcb_get_keyboard_mapping_keysyms(reply.get());
    const int perKey = reply->keysyms_per_keycode;
    // The symbols lie in one flat table, perKey for each key: with 7 per key and a first code of
    // 8, index 30 starts at symbol 210 and stands for key code 38.
    for (int key = 0; key < count; ++key) {
        // The key's first symbol: where a letter's lower case and a digit sit.
        if (perKey > 0 && symbols[key * perKey] == keysym)
            keycodes.append(static_cast<quint8>(first + key));
    }
    return keycodes;
}

// The old keys go first and do not come back if the new ones fail.
void X11KeyGrab::setShortcut(const QString& keys, std::function<void()> pressed, Settled settled) {
    ungrab();
    pressed_ = std::move(pressed);
    // The X server answers each grab before this returns.
    settled(grab(keys));
}

GlobalShortcutRegistering::Result X11KeyGrab::grab(const QString& keys) {
    if (keys.isEmpty())
        return {};
    const QKeySequence sequence = QKeySequence::fromString(keys, QKeySequence::PortableText);
    // "Ctrl+K, Ctrl+J" parses as two combinations, and a grab can hold only one.
    if (sequence.count() != 1)
        return std::unexpected(
            QStringLiteral(QT_TRANSLATE_NOOP("GlobalShortcut", "it is not one key combination")));
    const QKeyCombination combination = sequence[0];
    const quint32 keysym = keysymOf(combination.key());
    if (keysym == 0)
        return std::unexpected(QStringLiteral(
            QT_TRANSLATE_NOOP("GlobalShortcut", "use a letter, a digit, a function key or Space")));
    const quint16 modifiers = modifierMask(combination.keyboardModifiers());
    if (modifiers == 0 || modifiers == XCB_MOD_MASK_SHIFT)
        return std::unexpected(
            QStringLiteral(QT_TRANSLATE_NOOP("GlobalShortcut", "add Ctrl, Alt or the Super key")));
    const QList<quint8> keycodes = keycodesOf(keysym);
    if (keycodes.isEmpty())
        return std::unexpected(QStringLiteral(
            QT_TRANSLATE_NOOP("GlobalShortcut", "no key of this keyboard makes it")));

    // All requests are sent before the first check, so the server can work through them without a
    // wait after each. One key code makes four requests.
    QList<xcb_void_cookie_t> cookies;
    for (const quint8 keycode : keycodes) {
        for (const quint16 locks : lockCombinations)
            cookies.append(xcb_grab_key_checked(connection_, 1, root_, modifiers | locks, keycode,
                                                XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    }
    // The loop goes on after a failure, so that each cookie's error is fetched and freed rather
    // than kept by the connection.
    bool taken = true;
    for (const xcb_void_cookie_t& cookie : cookies) {
        if (xcb_generic_error_t* error = xcb_request_check(connection_, cookie)) {
            taken = false;
            free(error);
        }
    }
    // Recorded before the outcome is looked at: ungrab() works from these fields and must release
    // the grabs that did succeed beside the one that failed.
    keycodes_ = keycodes;
    modifiers_ = modifiers;
    if (!taken) {
        ungrab();
        return std::unexpected(QStringLiteral(
            QT_TRANSLATE_NOOP("GlobalShortcut", "another application uses these keys")));
    }
    return {};
}

// Does nothing when no key is held, so it can be called at any time; clearing the list also makes
// nativeEventFilter() ignore presses from then on.
void X11KeyGrab::ungrab() {
    for (const quint8 keycode : std::as_const(keycodes_)) {
        for (const quint16 locks : lockCombinations)
            xcb_ungrab_key(connection_, keycode, root_, modifiers_ | locks);
    }
    // The requests above are only queued, and the keys would stay taken until something else
    // flushed the connection.
    if (!keycodes_.isEmpty())
        xcb_flush(connection_);
    keycodes_.clear();
}

bool X11KeyGrab::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || keycodes_.isEmpty())
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client and is no part of the type.
    if ((event->response_type & ~0x80) != XCB_KEY_PRESS)
        return false;
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // The low eight bits of the state are the modifiers, the higher ones mouse buttons. Ctrl+Alt
    // with Num Lock on arrives as 0x1c; without the lock bits it is 0x0c, the mask that was
    // grabbed.
    if (press->event != root_ || !keycodes_.contains(press->detail) ||
        (press->state & ~lockMasks & 0xff) != modifiers_)
        return false;
    // After the event: what the press starts may show windows, which Qt's event handling must
    // not meet half done.
    QTimer::singleShot(0, this, [this] {
        // Read when the delayed call runs, so a shortcut changed in between calls the new
        // callback, or none.
        if (pressed_)
            pressed_();
    });
    return true;
}

} // namespace tavrin
