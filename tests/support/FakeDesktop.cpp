/*
 * Records every dialog, page fetch and shell request the console makes, and answers from scripted
 * state: queued answers for input boxes, served pages for URLs and a set result for shell calls.
 */
#include "support/FakeDesktop.h"

#include <stdexcept>

namespace drovan::test {

void ScriptedDialogs::messageBox(std::string_view text, std::string_view title) {
    messages_.push_back({std::string(text), std::string(title)});
    // The action is moved out before it runs, so it fires for one message box only, and a message
    // box raised inside the action finds no action left.
    if (whileOpen_) {
        auto action = std::move(whileOpen_);
        action();
    }
}

std::string ScriptedDialogs::inputBox(std::string_view prompt, std::string_view title,
                                      std::string_view defaultAnswer) {
    // The question is recorded before the check, so a failing test still shows what was asked.
    questions_.push_back({std::string(prompt), std::string(title), std::string(defaultAnswer)});
    if (answers_.empty()) throw std::logic_error("input box asked with no scripted answer left");
    std::string text = std::move(answers_.front());
    answers_.pop_front();
    return text;
}

std::string FakeInternet::fetchUrlText(std::string_view url) {
    fetched_.emplace_back(url);
    const auto it = pages_.find(url);
    // An unserved URL yields an empty string, but it is still logged in fetched().
    return it == pages_.end() ? std::string() : it->second;
}

int FakeShell::execute(std::string_view verb, std::string_view target, std::string_view parameters,
                       std::string_view directory, int showState) {
    calls_.push_back({std::string(verb), std::string(target), std::string(parameters),
                      std::string(directory), showState});
    // This is 42 unless the test called result() with another value.
    return result_;
}

} // namespace drovan::test
