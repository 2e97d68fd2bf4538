#pragma once

// Where the envelope's log lines go: the crash-report service's breadcrumbs and
// the product's log channel. Messages are passed as functions that build the
// text, so a line nobody reads is never built (nor redacted). Until a sink is
// set its lines are dropped.

#include <functional>
#include <string>

namespace trelvik {

class EnvelopeLog {
public:
    using Message = std::function<std::string()>;
    using Sink = std::function<void(const Message&)>;

    static void SetCrashReportSink(Sink sink);
    static void SetProductSink(Sink sink);

    static void ToCrashReport(const Message& message);
    static void ToProduct(const Message& message);
};

}  // namespace trelvik
