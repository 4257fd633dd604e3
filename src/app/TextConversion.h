#pragma once

#include <QString>

#include <string_view>

namespace veltrano::app {

// Text from the tables and the dealer lines is Windows-1252; windows show Unicode.
QString FromWindows1252(std::string_view text);

} // namespace veltrano::app
