#pragma once

#include "app/ConsoleWindow.h"
#include "support/FakeDesktop.h"
#include "support/FakeEventLoop.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace drovan::test {

// The window titles the view showed over virtual time: each refresh that finds a title other
// than the last one shown records it with the time it appeared.
class TitleHistory {
public:
    struct Shown {
        std::uint64_t at;
        std::string title;
        bool operator==(const Shown&) const = default;
    };

    TitleHistory(FakeWindowHost& host, const FakeEventLoop& loop, const app::ConsoleWindow& window)
        : host_(host) {
        host.onRefresh = [this, &loop, &window] {
            if (shown_.empty() || shown_.back().title != window.title)
                shown_.push_back({loop.now(), window.title});
        };
    }
    ~TitleHistory() { host_.onRefresh = nullptr; }
    TitleHistory(const TitleHistory&) = delete;
    TitleHistory& operator=(const TitleHistory&) = delete;

    const std::vector<Shown>& shown() const { return shown_; }
    // The titles that appeared at `time` or later.
    std::vector<Shown> since(std::uint64_t time) const {
        std::vector<Shown> result;
        for (const auto& entry : shown_)
            if (entry.at >= time) result.push_back(entry);
        return result;
    }
    const std::string& last() const { return shown_.back().title; }

private:
    FakeWindowHost& host_;
    std::vector<Shown> shown_;
};

inline void PrintTo(const TitleHistory::Shown& shown, std::ostream* out) {
    *out << shown.at << " ms: \"" << shown.title << '"';
}

} // namespace drovan::test
