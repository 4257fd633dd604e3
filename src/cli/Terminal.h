#pragma once

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace veltrano::cli {

// True when the error stream is a terminal: a progress line is for a person watching, not for a
// log.
inline bool ErrorsGoToTerminal() {
#ifdef _WIN32
    return _isatty(2) != 0;
#else
    return isatty(2) != 0;
#endif
}

} // namespace veltrano::cli
