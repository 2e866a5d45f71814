/*
 * Turns the timer's timeout or a direct pass(), whichever comes first, into a single passed()
 * signal; later calls do nothing.
 */
#include "calendar/sources/IcsReadDeadline.h"

namespace tavrin {

IcsReadDeadline::IcsReadDeadline(std::optional<std::chrono::milliseconds> after, QObject* parent)
    : QObject(parent) {
    if (!after)
        return;
    timer_.setSingleShot(true);
    connect(&timer_, &QTimer::timeout, this, &IcsReadDeadline::pass);
    timer_.start(*after);
}

void IcsReadDeadline::pass() {
    if (passed_)
        return;
    passed_ = true;
    timer_.stop();
    emit passed();
}

} // namespace tavrin
