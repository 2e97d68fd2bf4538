#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "kits/admediation/SimulatedAdMediationKit.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/attribution/AttributionKit.h"
#include "kits/console/ConsoleWriter.h"
#include "kits/crash/CrashReportKit.h"
#include "kits/crash/SimulatedCrashReportKit.h"
#include "kits/offerwall/OfferwallKits.h"
#include "kits/prebid/PreBidKit.h"
#include "kits/notifications/NotificationsKit.h"
#include "kits/share/ShareSheetKit.h"
#include "kits/places/PlacesKit.h"
#include "kits/facetec/FaceTecKit.h"
#include "kits/review/ReviewKit.h"

namespace kits {

namespace detail {
// Bumped by Registry::Reset; a slot that sees a newer value forgets its kits.
inline std::atomic<std::uint64_t> registryGeneration{0};
}  // namespace detail

// One installed kit: the one the runner or a test installed, or else a
// default simulated one made on first use. Safe from any thread; the kit
// comes as a shared pointer, so replacing it never pulls it from under a
// caller that is using it.
template <typename Kit, typename Default>
class KitSlot {
public:
    // The installed kit, or the default one.
    std::shared_ptr<Kit> operator()() { return Get(); }
    std::shared_ptr<Kit> Get() {
        std::lock_guard lock(mutex_);
        Refresh();
        if (installed_) return installed_;
        if (!default_) default_ = std::make_shared<Default>();
        return default_;
    }
    // The installed kit only (null when the default one is in use).
    std::shared_ptr<Kit> Installed() {
        std::lock_guard lock(mutex_);
        Refresh();
        return installed_;
    }
    // Installs a kit; null goes back to the default one.
    void Install(std::shared_ptr<Kit> kit) {
        std::lock_guard lock(mutex_);
        Refresh();
        installed_ = std::move(kit);
    }

private:
    void Refresh() {
        auto current = detail::registryGeneration.load();
        if (generation_ == current) return;
        generation_ = current;
        installed_.reset();
        default_.reset();
    }

    std::mutex mutex_;
    std::uint64_t generation_ = 0;
    std::shared_ptr<Kit> installed_;
    std::shared_ptr<Kit> default_;
};

// The kits of the process, one line each:
//
//   kits::Registry::CrashReports()->Log("...");                  // use
//   kits::Registry::CrashReports.Install(std::make_shared<...>()); // runner, tests
//
// A new kit is one more line below: its interface and the simulated kit
// used when none is installed.
struct Registry {
    static inline KitSlot<CrashReportKit, SimulatedCrashReportKit> CrashReports;
    static inline KitSlot<ConsoleWriter, ConsoleWriter> Console;
    static inline KitSlot<AnalyticsKit, AnalyticsKit> Analytics;
    static inline KitSlot<AttributionKit, AttributionKit> Attribution;
    static inline KitSlot<AdMediationKit, SimulatedAdMediationKit> AdMediation;
    static inline KitSlot<PreBidKit, SimulatedPreBidKit> PreBid;
    static inline KitSlot<NotificationsKit, NotificationsKit> Notifications;
    static inline KitSlot<ShareSheetKit, ShareSheetKit> ShareSheet;
    static inline KitSlot<PlacesKit, SimulatedPlacesKit> Places;
    static inline KitSlot<OfferwallKit, OfferwallKit> Offerwall;
    static inline KitSlot<SurveyKit, SurveyKit> Surveys;
    static inline KitSlot<FaceTecKit, SimulatedFaceTecKit> FaceTec;
    static inline KitSlot<ReviewKit, ReviewKit> Reviews;

    // Every kit back to a fresh default (test isolation).
    static void Reset() { ++detail::registryGeneration; }
};

}  // namespace kits
