/*
 * Converts between Windows-1252 model text and QString by way of UTF-8. It also maps the model's
 * line ends and caret positions to what a plain-text box shows.
 */
#include "ui/TextBridge.h"

#include "net/Cp1252.h"

#include <algorithm>

namespace drovan::ui {

QString fromCp1252(std::string_view text) {
    return QString::fromStdString(net::Cp1252ToUtf8(text));
}

std::string toCp1252(const QString& text) {
    return net::Utf8ToCp1252(text.toStdString());
}

// Example: "a\r\nb\rc" becomes "a\nb\nc"; a lone LF is kept as it is.
QString toDisplayText(std::string_view text) {
    std::string lines;
    lines.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines.push_back(text[i]);
        } else if (i + 1 < text.size() && text[i + 1] == '\n') {
            lines.push_back('\n');
            ++i;
        } else {
            lines.push_back('\n');
        }
    }
    return fromCp1252(lines);
}

// Only pairs lying wholly before the caret count. For "ab\r\ncd" a caret of 5 becomes 4, while a
// caret of 3, between CR and LF, stays 3.
int displayPosition(std::string_view text, std::size_t caret) {
    caret = std::min(caret, text.size());
    std::size_t joined = 0; // CR LF pairs before the caret, each shown as one character
    for (std::size_t i = 0; i + 1 < caret; ++i)
        if (text[i] == '\r' && text[i + 1] == '\n') ++joined;
    return static_cast<int>(caret - joined);
}

} // namespace drovan::ui
