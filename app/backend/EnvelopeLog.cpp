/*
 * Passes each log message to the sink set for its channel, with both sinks behind one mutex so
 * they can be replaced from another thread.
 */
#include "app/backend/EnvelopeLog.h"

#include <mutex>

namespace trelvik {

namespace {

struct Sinks {
    std::mutex mutex;
    EnvelopeLog::Sink crashReport;
    EnvelopeLog::Sink product;
};

Sinks& TheSinks() {
    static Sinks sinks;
    return sinks;
}

// The sink is copied under the lock and called after its release, so a sink that itself logs or
// sets a sink doesn't deadlock. A sink just replaced may still get a message already on its way.
void Send(EnvelopeLog::Sink Sinks::*which, const EnvelopeLog::Message& message) {
    EnvelopeLog::Sink sink;
    {
        auto& sinks = TheSinks();
        std::lock_guard lock(sinks.mutex);
        sink = sinks.*which;
    }
    if (sink) {
        sink(message);
    }
}

}  // namespace

void EnvelopeLog::SetCrashReportSink(Sink sink) {
    auto& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.crashReport = std::move(sink);
}

void EnvelopeLog::SetProductSink(Sink sink) {
    auto& sinks = TheSinks();
    std::lock_guard lock(sinks.mutex);
    sinks.product = std::move(sink);
}

void EnvelopeLog::ToCrashReport(const Message& message) { Send(&Sinks::crashReport, message); }

void EnvelopeLog::ToProduct(const Message& message) { Send(&Sinks::product, message); }

}  // namespace trelvik
