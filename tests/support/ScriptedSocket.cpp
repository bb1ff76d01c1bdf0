/*
 * Fakes a datagram socket for tests: each send is recorded against the remote set last, and tests
 * push datagrams or errors straight into the handlers the code under test installed. The first
 * send after construction or after a close opens the socket with a fresh local port, so the first
 * one is 50001.
 */
#include "support/ScriptedSocket.h"

namespace drovan::test {

void ScriptedSocket::setRemote(std::string_view host, std::uint16_t port) {
    host_ = host;
    port_ = port;
}

bool ScriptedSocket::send(std::span<const std::byte> bytes) {
    // Fails without recording when sends are set to fail or no remote host has been set.
    if (failSends_ || host_.empty()) return false;
    if (!open_) {
        open_ = true;
        ++localPort_;
    }
    sent_.push_back({{bytes.begin(), bytes.end()}, host_, port_, localPort_});
    return true;
}

void ScriptedSocket::close() {
    open_ = false;
    ++closes_;
}

void ScriptedSocket::deliver(std::vector<std::byte> bytes, platform::Endpoint source) {
    platform::Datagram datagram{std::move(bytes), source, false};
    // Counts as the server's only when both address and port equal the current remote.
    datagram.fromRemote = source.address == host_ && source.port == port_;
    if (arrival_) arrival_(datagram);
}

void ScriptedSocket::deliverText(std::string_view text, platform::Endpoint source) {
    const auto* data = reinterpret_cast<const std::byte*>(text.data());
    deliver({data, data + text.size()}, std::move(source));
}

void ScriptedSocket::deliverFromServer(std::vector<std::byte> bytes) {
    deliver(std::move(bytes), {host_, port_});
}

void ScriptedSocket::deliverTextFromServer(std::string_view text) {
    deliverText(text, {host_, port_});
}

void ScriptedSocket::raiseError(int errorNumber) {
    if (error_) error_(errorNumber);
}

std::vector<std::string> ScriptedSocket::sentTexts() const {
    std::vector<std::string> texts;
    for (const auto& sent : sent_)
        texts.push_back(sent.text());
    return texts;
}

} // namespace drovan::test
