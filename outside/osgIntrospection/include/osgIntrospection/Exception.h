#pragma once

#include <exception>
#include <string>

namespace osgIntrospection {

/** The one error the reflection layer raises: an undefined type asked for
 *  details, a value that does not convert, a property that cannot be read or
 *  written. Callers catch it and report it; it never means the program must end. */
class Exception : public std::exception
{
public:
    explicit Exception(std::string message) : _message(std::move(message)) {}

    const char* what() const noexcept override { return _message.c_str(); }
    const std::string& getMessage() const { return _message; }

private:
    std::string _message;
};

} // namespace osgIntrospection
