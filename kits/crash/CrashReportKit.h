#pragma once

#include <string>

namespace kits {

// A handled (non-fatal) exception as the crash-report service receives it.
struct NonFatalReport {
    std::string typeName;    // the exception type's short name
    std::string message;     // its message
    std::string stackTrace;  // may be empty: C++ exceptions carry no trace
    bool operator==(const NonFatalReport&) const = default;
};

// The crash-report service: breadcrumb lines, non-fatal exception reports,
// custom keys and the user id that later reports carry. Every operation may be
// called from any thread.
class CrashReportKit {
public:
    virtual ~CrashReportKit() = default;

    virtual void Log(const std::string& line) = 0;
    virtual void RecordException(const NonFatalReport& report) = 0;
    virtual void SetCustomKey(const std::string& key, const std::string& value) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
};

}  // namespace kits
