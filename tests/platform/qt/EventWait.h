#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace drovan::test {

// Runs the Qt event loop until `done` holds or the (generous) time is up; true when it held.
template <typename Predicate> bool processEventsUntil(Predicate done, int milliseconds = 5000) {
    const QDeadlineTimer deadline(milliseconds);
    while (!done()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::usleep(500);
    }
    return true;
}

// Runs the Qt event loop for a while.
inline void processEventsFor(int milliseconds) {
    processEventsUntil([] { return false; }, milliseconds);
}

} // namespace drovan::test
