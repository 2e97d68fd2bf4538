#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "app/core/logging/LogUtils.h"
#include "app/core/logging/LoggersDispatcher.h"
#include "kits/KitRegistry.h"
#include "kits/console/ConsoleCapture.h"
#include "kits/crash/SimulatedCrashReportKit.h"

namespace trelvik {

// Every logging test starts with no open channel, no OnLog listener, an empty
// hand-over queue, a fresh crash kit and a captured console.
class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override {
        Isolate();
        crash = std::make_shared<kits::SimulatedCrashReportKit>();
        kits::Registry::CrashReports.Install(crash);
        console.emplace();
    }
    void TearDown() override {
        console.reset();
        Isolate();
    }
    static void Isolate() {
        kits::Registry::Reset();
        LogUtils::ClearChannels();
        LogUtils::OnLog().Clear();
        LoggersDispatcher::DiscardPending();
    }

    std::shared_ptr<kits::SimulatedCrashReportKit> crash;
    std::optional<kits::ConsoleCapture> console;
};

}  // namespace trelvik
