#pragma once

#include "app/core/remoteconfig/items/RCRecordItems.h"
#include "app/records/remoteconfig/IOSSkinSettings.h"

namespace trelvik {

// "ios_skin_settings", with static readings that cope with a missing system,
// item or record.
class RCiOSSkinSettings : public RecordRemoteConfigItem<IOSSkinSettings> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;

    // The record of the live remote-configuration system; null when the
    // system is missing or holds no record.
    static const IOSSkinSettings* SafeValue();

    // Each flag of SafeValue(), false when it is null.
    static bool UseAndroidTexts();
    static bool DisableFeedback();
    static bool DisableNews();
    static bool KeepHistoryButtonActive();
    static bool HistoryAsCashout();
    static bool ShowFeedbackButton();
    static bool SlidingBalanceShowCashoutContainer();
    static bool ShowRedeemButtonInProfile();
};

}  // namespace trelvik
