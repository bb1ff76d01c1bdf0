#pragma once

#include "platform/Dialogs.h"
#include "platform/Internet.h"
#include "platform/Keyboard.h"
#include "platform/Shell.h"
#include "platform/WindowHost.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

// Fakes of the small desktop ports: dialogs, keyboard, internet, shell and the window host.
namespace drovan::test {

class ScriptedDialogs final : public platform::Dialogs {
public:
    struct Message {
        std::string text;
        std::string title;
    };
    struct Question {
        std::string prompt;
        std::string title;
        std::string defaultAnswer;
    };

    // Answers given to input boxes in turn. Asking with no answer left is a test error: a
    // console that asks forever would otherwise hang the test.
    void answer(std::string text) { answers_.push_back(std::move(text)); }
    // Runs while a message box is open (the user may close the window meanwhile, for instance).
    void whileOpen(std::function<void()> action) { whileOpen_ = std::move(action); }

    void messageBox(std::string_view text, std::string_view title) override;
    std::string inputBox(std::string_view prompt, std::string_view title,
                         std::string_view defaultAnswer) override;

    const std::vector<Message>& messages() const { return messages_; }
    const std::vector<Question>& questions() const { return questions_; }

private:
    std::deque<std::string> answers_;
    std::function<void()> whileOpen_;
    std::vector<Message> messages_;
    std::vector<Question> questions_;
};

class FakeKeyboard final : public platform::Keyboard {
public:
    void press(int virtualKey) { down_[virtualKey] = true; }
    void release(int virtualKey) { down_[virtualKey] = false; }
    std::int16_t keyState(int virtualKey) override {
        return down_[virtualKey] ? static_cast<std::int16_t>(0x8000 - 0x10000) : 0;
    }

private:
    std::map<int, bool> down_;
};

class FakeInternet final : public platform::Internet {
public:
    void serve(std::string url, std::string text) { pages_[std::move(url)] = std::move(text); }
    std::string fetchUrlText(std::string_view url) override;
    const std::vector<std::string>& fetched() const { return fetched_; }

private:
    std::map<std::string, std::string, std::less<>> pages_;
    std::vector<std::string> fetched_;
};

class FakeShell final : public platform::Shell {
public:
    struct Call {
        std::string verb, target, parameters, directory;
        int showState;
    };
    void result(int value) { result_ = value; }
    int execute(std::string_view verb, std::string_view target, std::string_view parameters,
                std::string_view directory, int showState) override;
    const std::vector<Call>& calls() const { return calls_; }

private:
    int result_ = 42;
    std::vector<Call> calls_;
};

class FakeWindowHost final : public platform::WindowHost {
public:
    void refresh() override {
        ++refreshes;
        if (onRefresh) onRefresh();
    }
    void showAbout() override { ++aboutShown; }
    void endProgram() override { ++programEnds; }

    std::function<void()> onRefresh; // sees the model as the view would mirror it
    int refreshes = 0;
    int aboutShown = 0;
    int programEnds = 0;
};

} // namespace drovan::test
