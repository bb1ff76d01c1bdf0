/*
 * Turns the program's arguments, without the program name, into SimOptions in one left-to-right
 * pass. It stops at the first bad argument and returns a message for the user; simUsage gives the
 * matching help text. A flag given twice keeps its last value, and --help does not excuse an
 * unknown argument.
 */
#include "SimOptions.h"

#include "SimScript.h"

#include <charconv>

namespace drovan::gamesim {

ParsedOptions parseSimOptions(const std::vector<std::string>& arguments) {
    SimOptions options;
    auto fail = [](std::string message) { return ParsedOptions{std::nullopt, std::move(message)}; };
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // Moves i onto the next argument and returns it, or nullptr when the flag is last. That
        // argument is taken as the value even if it is a flag, so "--release --headless" fails.
        auto value = [&]() -> const std::string* {
            return i + 1 < arguments.size() ? &arguments[++i] : nullptr;
        };
        if (argument == "--release") {
            const std::string* release = value();
            if (release == nullptr || (*release != "v1.0" && *release != "v1.1"))
                return fail("--release takes v1.0 or v1.1");
            options.release =
                *release == "v1.0" ? game::GameRelease::v1_0 : game::GameRelease::v1_1;
        } else if (argument == "--script") {
            const std::string* name = value();
            // Builds a script only to check the name; the script itself is dropped.
            if (name == nullptr || !SimScript::named(*name))
                return fail("--script takes one of: walk, drive");
            options.script = *name;
        } else if (argument == "--start-after") {
            const std::string* ms = value();
            int delay = -1;
            // The whole text must be a number, so "250ms" stops short and fails. A value too large
            // for int leaves delay at -1, and "-5" parses but is negative, so both fail too.
            if (ms == nullptr ||
                std::from_chars(ms->data(), ms->data() + ms->size(), delay).ptr !=
                    ms->data() + ms->size() ||
                delay < 0)
                return fail("--start-after takes a delay in milliseconds");
            options.startAfterMs = delay;
        } else if (argument == "--no-game") {
            options.noGame = true;
        } else if (argument == "--print-ready") {
            options.printReady = true;
        } else if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else {
            return fail("unknown argument: " + argument);
        }
    }
    // Checked after the loop, so the two flags may come in either order.
    if (options.startAfterMs && !options.noGame) return fail("--start-after needs --no-game");
    return {options, {}};
}

std::string simUsage() {
    return "usage: gta3-sim [--release v1.0|v1.1] [--script walk|drive] [--no-game "
           "[--start-after MS]]\n"
           "                [--print-ready] [--headless]\n"
           "\n"
           "A stand-in for GTA3: its memory at the game's addresses and a window titled \"GTA3\".\n"
           "Keys: W/S or Up/Down walk or drive, A/D or Left/Right turn, F enter or leave a car,\n"
           "      H get hurt, K die, R come back to life, T hit a remote player, G start the game\n"
           "      (with --no-game).\n";
}

} // namespace drovan::gamesim
