#pragma once

#include "model/Error.h"

#include <QCoroTask>
#include <QDBusConnection>
#include <QDBusMessage>
#include <expected>

namespace tavrin {

// Sends a method call and waits for its reply without blocking; a D-Bus error (or a bus that is
// not connected) becomes an Error whose description names the call and the cause.
QCoro::Task<std::expected<QDBusMessage, Error>> callDBus(QDBusConnection bus, QDBusMessage message);

} // namespace tavrin
