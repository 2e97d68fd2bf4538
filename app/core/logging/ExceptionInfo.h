#pragma once

#include <exception>
#include <string>
#include <typeinfo>

namespace trelvik {

// What the logs and the crash-report service keep of a C++ exception: the
// short name of its type ("runtime_error", "BackendError"), its message and
// its stack trace text (empty: C++ exceptions carry none). Built from the
// caught exception or from std::current_exception().
struct ExceptionInfo {
    std::string typeName;
    std::string message;
    std::string stackTrace;

    ExceptionInfo() = default;
    ExceptionInfo(std::string typeName, std::string message, std::string stackTrace = {});
    // NOLINTNEXTLINE: meant to be implicit, so loggers take a caught exception as it is.
    ExceptionInfo(const std::exception& exception);
    // A null pointer gives the type name "unknown" and no message.
    ExceptionInfo(const std::exception_ptr& exception);

    bool operator==(const ExceptionInfo&) const = default;

    // The demangled name without its namespaces and enclosing classes.
    static std::string ShortTypeName(const std::type_info& type);
    static std::string ShortTypeName(const char* mangledName);
};

}  // namespace trelvik
