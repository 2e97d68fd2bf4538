#pragma once

// A crash-report service that takes every record as the app builds it and
// keeps none, so a benchmark pays what the app pays to report and no more.

#include <benchmark/benchmark.h>

#include "kits/crash/CrashReportKit.h"

namespace benchsupport {

class DroppingCrashReports : public kits::CrashReportKit {
public:
    void Log(const std::string& line) override { benchmark::DoNotOptimize(line.data()); }
    void RecordException(const kits::NonFatalReport& report) override { benchmark::DoNotOptimize(report.message.data()); }
    void SetCustomKey(const std::string& key, const std::string& value) override {
        benchmark::DoNotOptimize(key.data());
        benchmark::DoNotOptimize(value.data());
    }
    void SetUserId(const std::string& userId) override { benchmark::DoNotOptimize(userId.data()); }
};

}  // namespace benchsupport
