/*
 * Reduces a C++ exception to plain texts that can be kept after the exception object is gone. The
 * constructors read the runtime type and the message, and ShortTypeName demangles the type's name
 * and strips its qualifiers.
 */
#include "app/core/logging/ExceptionInfo.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <utility>

namespace trelvik {

namespace {
// "ns::Outer::Inner<ns::Arg>" gives "Inner<ns::Arg>": only the qualifiers
// outside template arguments and parentheses ("(anonymous namespace)") go.
std::string StripQualifiers(const std::string& name) {
    int depth = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < name.size(); ++i) {
        char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if ((c == '>' || c == ')') && depth > 0)
            --depth;
        else if (c == ':' && depth == 0 && i + 1 < name.size() && name[i + 1] == ':') {
            // The last separator at depth 0 wins. For "a::B<c::D>" start becomes 3 and stays
            // there, since the inner "::" is at depth 1, which gives "B<c::D>".
            start = i + 2;
            ++i;
        }
    }
    return name.substr(start);
}
}  // namespace

ExceptionInfo::ExceptionInfo(std::string typeName, std::string message, std::string stackTrace)
    : typeName(std::move(typeName)), message(std::move(message)), stackTrace(std::move(stackTrace)) {}

ExceptionInfo::ExceptionInfo(const std::exception& exception)
    : typeName(ShortTypeName(typeid(exception))), message(exception.what()) {}

ExceptionInfo::ExceptionInfo(const std::exception_ptr& exception) {
    if (!exception) {
        typeName = "unknown";
        return;
    }
    try {
        // An exception_ptr gives no direct access to its object, so it is rethrown and caught
        // here.
        std::rethrow_exception(exception);
    } catch (const std::exception& e) {
        typeName = ShortTypeName(typeid(e));
        message = e.what();
    } catch (...) {
        // Reached for thrown values outside std::exception: throw 42 gives the type name "int" and
        // leaves the message empty.
        const std::type_info* type = abi::__cxa_current_exception_type();
        typeName = type ? ShortTypeName(*type) : "unknown";
    }
}

std::string ExceptionInfo::ShortTypeName(const std::type_info& type) {
    return ShortTypeName(type.name());
}

std::string ExceptionInfo::ShortTypeName(const char* mangledName) {
    if (!mangledName) return "unknown";
    int status = 0;
    // __cxa_demangle returns a malloc buffer, hence std::free as the deleter.
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(mangledName, nullptr, nullptr, &status), std::free);
    std::string name = (status == 0 && demangled) ? std::string(demangled.get()) : std::string(mangledName);
    return StripQualifiers(name);
}

}  // namespace trelvik
