/*
 * Factory functions that hand out each Qt adapter behind its platform interface. Each call creates
 * a new object owned by the caller's unique_ptr.
 */
#include "platform/qt/QtPlatform.h"

#include "platform/qt/QtDatagramSocket.h"
#include "platform/qt/QtDialogs.h"
#include "platform/qt/QtEventLoop.h"
#include "platform/qt/QtShell.h"

namespace drovan::platform::qt {

std::unique_ptr<EventLoop> makeEventLoop() {
    return std::make_unique<QtEventLoop>();
}

std::unique_ptr<DatagramSocket> makeDatagramSocket() {
    return std::make_unique<QtDatagramSocket>();
}

std::unique_ptr<Dialogs> makeDialogs() {
    return std::make_unique<QtDialogs>();
}

std::unique_ptr<Shell> makeShell() {
    return std::make_unique<QtShell>();
}

} // namespace drovan::platform::qt
