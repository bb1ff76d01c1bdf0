#include "platform/linux/X11Windows.h"

#include "platform/linux/XDisplayConnection.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <algorithm>
#include <limits>
#include <optional>
#include <unistd.h>
#include <vector>

namespace drovan::platform {

namespace {

constexpr long MaxPropertyLongs = 1 << 16;
constexpr int MaxFrameDepth = 4; // frames nest the client a few windows deep at most

struct Property {
    Atom type = None;
    int format = 0;
    std::vector<unsigned char> bytes;  // format 8
    std::vector<unsigned long> values; // format 32 (Xlib hands these out as longs)
};

std::optional<Property> readProperty(Display* display, Window window, Atom name, Atom type) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, name, 0, MaxPropertyLongs, False, type,
                                          &actualType, &actualFormat, &count, &bytesAfter, &data);
    if (status != Success) return std::nullopt; // also when the window has gone
    Property property;
    property.type = actualType;
    property.format = actualFormat;
    if (data != nullptr) {
        if (actualFormat == 8) {
            property.bytes.assign(data, data + count);
        } else if (actualFormat == 32) {
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            property.values.assign(values, values + count);
        }
        XFree(data);
    }
    if (actualType == None || (type != AnyPropertyType && actualType != type)) return std::nullopt;
    return property;
}

bool hasProperty(Display* display, Window window, Atom name) {
    Atom actualType = None;
    int actualFormat = 0;
    unsigned long count = 0;
    unsigned long bytesAfter = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, window, name, 0, 0, False, AnyPropertyType,
                                          &actualType, &actualFormat, &count, &bytesAfter, &data);
    if (data != nullptr) XFree(data);
    return status == Success && actualType != None;
}

std::string latin1ToUtf8(const std::vector<unsigned char>& bytes) {
    std::string text;
    for (const unsigned char byte : bytes) {
        if (byte < 0x80) {
            text += static_cast<char>(byte);
        } else {
            text += static_cast<char>(0xC0 | (byte >> 6));
            text += static_cast<char>(0x80 | (byte & 0x3F));
        }
    }
    return text;
}

// The title a window manager would show: _NET_WM_NAME when the client set it, else WM_NAME.
std::optional<std::string> windowTitle(Display* display, const XDisplayConnection::Atoms& atoms,
                                       Window window) {
    if (auto name = readProperty(display, window, atoms.netWmName, atoms.utf8String);
        name && name->format == 8)
        return std::string(name->bytes.begin(), name->bytes.end());

    const auto name = readProperty(display, window, XA_WM_NAME, AnyPropertyType);
    if (!name || name->format != 8) return std::nullopt;
    if (name->type == atoms.utf8String) return std::string(name->bytes.begin(), name->bytes.end());
    if (name->type == XA_STRING) return latin1ToUtf8(name->bytes);
    // Compound text without escape sequences stays in its initial ISO 8859-1 state; other
    // charsets are not decoded, and such a title matches nothing.
    if (name->type == atoms.compoundText &&
        std::find(name->bytes.begin(), name->bytes.end(), 0x1B) == name->bytes.end())
        return latin1ToUtf8(name->bytes);
    return std::nullopt;
}

std::vector<Window> children(Display* display, Window window) {
    Window root = None;
    Window parent = None;
    Window* list = nullptr;
    unsigned int count = 0;
    std::vector<Window> result;
    if (XQueryTree(display, window, &root, &parent, &list, &count) != 0 && list != nullptr)
        result.assign(list, list + count);
    if (list != nullptr) XFree(list);
    return result;
}

// The client window inside a window manager's frame: the window below it that carries WM_STATE.
std::optional<Window> clientInside(Display* display, Atom wmState, Window frame, int depth) {
    if (hasProperty(display, frame, wmState)) return frame;
    if (depth == 0) return std::nullopt;
    for (const Window child : children(display, frame))
        if (auto client = clientInside(display, wmState, child, depth - 1)) return client;
    return std::nullopt;
}

// The _NET_WM_PID of a client on the host `hostName`; 0 for none or a client of another host.
std::int64_t processIdOf(Display* display, const XDisplayConnection::Atoms& atoms, Window window,
                         const std::string& hostName) {
    const auto pid = readProperty(display, window, atoms.netWmPid, XA_CARDINAL);
    if (!pid || pid->format != 32 || pid->values.empty()) return 0;
    // A process id means something only on the host that runs the client.
    if (const auto machine = readProperty(display, window, XA_WM_CLIENT_MACHINE, XA_STRING);
        machine && machine->format == 8 &&
        std::string(machine->bytes.begin(), machine->bytes.end()) != hostName)
        return 0;
    return static_cast<std::int64_t>(pid->values.front() & 0xFFFFFFFFul);
}

std::string localHostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

} // namespace

X11Windows::X11Windows(XDisplayConnection& connection)
    : connection_(connection), hostName_(localHostName()), ownProcessId_(::getpid()) {}

std::uint64_t X11Windows::find(std::string_view titleUtf8) {
    Display* display = connection_.display();
    if (display == nullptr) return 0;
    const auto& atoms = connection_.atoms();

    // The display stays the same for the whole walk, even if the server goes away during it:
    // the calls then fail at once, and the next walk opens a new connection.
    auto matches = [&](Window window) {
        const auto title = windowTitle(display, atoms, window);
        return title && *title == titleUtf8 &&
               processIdOf(display, atoms, window, hostName_) != ownProcessId_;
    };

    const Window root = DefaultRootWindow(display);
    if (const auto clients = readProperty(display, root, atoms.netClientList, XA_WINDOW))
        for (const unsigned long client : clients->values)
            if (matches(client)) return client;

    // No window manager, or one that keeps no client list: walk the tree, topmost first.
    const auto topLevel = children(display, root);
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        const Window window =
            clientInside(display, atoms.wmState, *it, MaxFrameDepth).value_or(*it);
        if (matches(window)) return window;
    }
    return 0;
}

std::int64_t X11Windows::clientProcessId(std::uint64_t window) {
    Display* display = connection_.display();
    if (display == nullptr || window == 0 || window > std::numeric_limits<std::uint32_t>::max())
        return 0;
    return processIdOf(display, connection_.atoms(), window, hostName_);
}

bool X11Windows::isMinimised(std::uint64_t window) {
    Display* display = connection_.display();
    if (display == nullptr || window == 0 || window > std::numeric_limits<std::uint32_t>::max())
        return false;
    const auto& atoms = connection_.atoms();
    if (const auto state = readProperty(display, window, atoms.wmState, atoms.wmState);
        state && state->format == 32 && !state->values.empty() &&
        state->values.front() == IconicState)
        return true;
    const auto netState = readProperty(display, window, atoms.netWmState, XA_ATOM);
    return netState && netState->format == 32 &&
           std::find(netState->values.begin(), netState->values.end(), atoms.netWmStateHidden) !=
               netState->values.end();
}

} // namespace drovan::platform
