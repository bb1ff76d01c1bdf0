#pragma once

#include "app/Console.h"
#include "support/FakePlatform.h"

#include <gtest/gtest.h>
#include <memory>

namespace drovan::test {

// A console on fake ports. start() runs the Load event; nothing runs before it.
class ConsoleFixture : public ::testing::Test {
protected:
    void start(std::string_view commandLine = "") { console.start(commandLine); }

    app::ConsoleWindow& window() { return console.window(); }

    FakePlatform fakes;
    app::Console console{fakes.ports, fakes.host};
};

} // namespace drovan::test
