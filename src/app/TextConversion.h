#pragma once

#include <QString>

#include <string>
#include <string_view>

namespace veltrano::app {

// Text from the tables and the dealer lines is Windows-1252; windows show Unicode.
QString FromWindows1252(std::string_view text);
// What the user typed, as the tables hold it; a character the code page lacks becomes "?".
std::string ToWindows1252(const QString& text);

} // namespace veltrano::app
