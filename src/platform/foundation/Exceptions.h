#pragma once

#include <optional>
#include <stdexcept>
#include <string>

namespace platform::foundation {

// The platform's error kinds. Every failure the platform or the program reports
// is one of these, so callers (and tests) can tell them apart by type.
class Exception : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class ArgumentException : public Exception {
public:
    explicit ArgumentException(std::string const& message, std::optional<std::string> paramName = std::nullopt)
        : Exception(paramName ? message + " (Parameter '" + *paramName + "')" : message)
        , _message(message)
        , _paramName(std::move(paramName))
    {
    }
    // The message without the parameter suffix.
    std::string const& Message() const { return _message; }
    std::optional<std::string> const& ParamName() const { return _paramName; }

private:
    std::string _message;
    std::optional<std::string> _paramName;
};

class ArgumentNullException : public ArgumentException {
public:
    explicit ArgumentNullException(std::string paramName)
        : ArgumentException("Value cannot be null.", std::move(paramName))
    {
    }
};

class ArgumentOutOfRangeException : public ArgumentException {
public:
    using ArgumentException::ArgumentException;
};

class InvalidCastException : public Exception {
public:
    using Exception::Exception;
};

class NullReferenceException : public Exception {
public:
    NullReferenceException()
        : Exception("Object reference not set to an instance of an object.")
    {
    }
    using Exception::Exception;
};

class InvalidOperationException : public Exception {
public:
    using Exception::Exception;
};

class NotImplementedException : public Exception {
public:
    NotImplementedException()
        : Exception("The method or operation is not implemented.")
    {
    }
    using Exception::Exception;
};

class OverflowException : public Exception {
public:
    using Exception::Exception;
};

// File-system failures carry the path and the system error number (0 when the
// failure is not a system call's, such as text that is not valid UTF-8).
class IOException : public Exception {
public:
    IOException(std::string const& message, std::string path = {}, int errorNumber = 0)
        : Exception(path.empty() ? message : message + ": " + path)
        , _path(std::move(path))
        , _errorNumber(errorNumber)
    {
    }
    std::string const& Path() const { return _path; }
    int ErrorNumber() const { return _errorNumber; }

private:
    std::string _path;
    int _errorNumber;
};

class FileNotFoundException : public IOException {
public:
    using IOException::IOException;
};

class UnauthorizedAccessException : public IOException {
public:
    using IOException::IOException;
};

// Bytes that do not decode as text in the expected encoding.
class InvalidDataException : public IOException {
public:
    using IOException::IOException;
};

} // namespace platform::foundation
