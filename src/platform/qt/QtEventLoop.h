#pragma once

#include "platform/EventLoop.h"

namespace drovan::platform::qt {

// The event loop of the Qt application on the calling thread.
class QtEventLoop final : public EventLoop {
public:
    std::unique_ptr<Timer> createTimer(std::uint32_t intervalMilliseconds, bool enabled) override;
    std::uint32_t tickCount() override;
    void sleep(std::uint32_t milliseconds) override;
    void processPendingEvents() override;
};

} // namespace drovan::platform::qt
