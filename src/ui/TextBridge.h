#pragma once

#include <QString>
#include <cstddef>
#include <string>
#include <string_view>

// Text crosses between the window model (Windows-1252, CR LF line ends) and Qt (UTF-16) here.
namespace drovan::ui {

QString fromCp1252(std::string_view text);
std::string toCp1252(const QString& text);

// The text as a multi-line box shows it: CR LF, and a lone CR, become one line break.
QString toDisplayText(std::string_view text);

// Where a caret counted in the model's characters stands in the displayed text.
int displayPosition(std::string_view text, std::size_t caret);

} // namespace drovan::ui
