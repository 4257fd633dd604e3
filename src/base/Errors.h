#pragma once

#include <stdexcept>
#include <string>

namespace veltrano {

// A fault that ends the current operation and is shown to the user at the event boundary
// (timer slot, button handler, command line), after which the program goes on.
class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A file that cannot be read or written, or whose contents do not have the expected form.
class FileError : public Error {
public:
    using Error::Error;
};

// A text that should hold a number and does not.
class ConversionError : public Error {
public:
    using Error::Error;
};

} // namespace veltrano
