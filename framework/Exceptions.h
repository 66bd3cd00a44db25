#pragma once

#include <stdexcept>
#include <string>

namespace fw {

// The failure kinds the program raises and catches by kind. They travel as C++
// exceptions and never pass through Qt's event loop (see Dispatch.h).
class RuntimeException : public std::runtime_error {
public:
    explicit RuntimeException(const std::string& message) : std::runtime_error(message) {}
};

// Use of an object that is not there: a missing picture, a file item that could
// not be made, a file that could not be opened.
class NilObjectException : public RuntimeException {
public:
    explicit NilObjectException(const std::string& message = "Nil object") : RuntimeException(message) {}
};

// A file operation that the system refused (write, rename, read).
class IOException : public RuntimeException {
public:
    explicit IOException(const std::string& message) : RuntimeException(message) {}
};

class OutOfBoundsException : public RuntimeException {
public:
    explicit OutOfBoundsException(const std::string& message = "Index out of bounds") : RuntimeException(message) {}
};

}  // namespace fw
