#include "platform/linux/ProcessNamespace.h"

#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace drovan::platform {

namespace {

// How deep the process sits in the tree of pid namespaces below the one /proc shows: the number of
// ids on the NSpid line of its status. Readable for every process, unlike its ns/pid link, which
// needs the same access as reading its memory.
std::optional<int> namespaceDepth(const std::string& statusPath) {
    std::ifstream status(statusPath);
    std::string line;
    while (std::getline(status, line)) {
        if (!line.starts_with("NSpid:")) continue;
        std::istringstream ids(line.substr(6));
        int depth = 0;
        long id = 0;
        while (ids >> id)
            ++depth;
        return depth > 0 ? std::optional<int>(depth) : std::nullopt;
    }
    return std::nullopt;
}

} // namespace

bool isProcessOfOurPidNamespace(std::int64_t processId) {
    if (processId <= 0 || processId > 0x7FFFFFFF) return false;
    const auto theirs = namespaceDepth("/proc/" + std::to_string(processId) + "/status");
    if (!theirs) return false;
    // Processes of other namespaces that /proc shows at all are in namespaces nested below ours,
    // so they list more ids than we do.
    static const auto ours = namespaceDepth("/proc/self/status");
    return ours && *theirs == *ours;
}

} // namespace drovan::platform
