/*
 * Names the item types that hold one JSON record, through a template that wraps the record in
 * std::optional. A given text enters by LoadFromString and the service's text by Init; a non-empty
 * one ends in RemoteConfigText::Read, which starts from an empty optional and fills it only when
 * the text is neither blank nor null. An empty service text skips the reading and resets `value`
 * to none. A record present after one load can thus be gone after the next, so pointers into it
 * must not be kept.
 */
#pragma once

#include <optional>

#include "app/core/remoteconfig/items/RemoteConfigItem.h"
#include "app/records/remoteconfig/AdSpecialOfferConfig.h"
#include "app/records/remoteconfig/AdSystemConfig.h"
#include "app/records/remoteconfig/AdsUnitsData.h"
#include "app/records/remoteconfig/AutoReportDeviceMovementSettings.h"
#include "app/records/remoteconfig/AutoReportInterval.h"
#include "app/records/remoteconfig/BannersData.h"
#include "app/records/remoteconfig/ConsentManagementData.h"
#include "app/records/remoteconfig/EnvironmentData.h"
#include "app/records/remoteconfig/InGameMessageData.h"
#include "app/records/remoteconfig/LocalNotificationsData.h"
#include "app/records/remoteconfig/NewsData.h"
#include "app/records/remoteconfig/ReviewScreenData.h"
#include "app/records/remoteconfig/SupportData.h"
#include "app/records/remoteconfig/VoucherPayoutData.h"
#include "app/records/remoteconfig/ZendeskPriorityFields.h"
#include "app/records/remoteconfig/GameAppsData.h"
#include "app/records/remoteconfig/MoneySafeConfig.h"
#include "app/records/remoteconfig/OfferwallConfigItem.h"

namespace trelvik {

// An item holding one JSON record: `value` is none while there is no record
// (the key absent, blank or null), which is not the same as a record whose
// members all took their defaults. Every reader checks for none.
template <typename Record>
class RecordRemoteConfigItem : public JsonRemoteConfigItem<std::optional<Record>> {
public:
    using JsonRemoteConfigItem<std::optional<Record>>::JsonRemoteConfigItem;
    using RecordType = Record;
};

// The record type is GameAppsData, though the item and its key say gaming apps.
class RCGamingAppsData : public RecordRemoteConfigItem<GameAppsData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCInGameMessageData : public RecordRemoteConfigItem<InGameMessageData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCLocalNotificationsData : public RecordRemoteConfigItem<LocalNotificationsData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCReviewScreenData : public RecordRemoteConfigItem<ReviewScreenData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCSupportData : public RecordRemoteConfigItem<SupportData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCZendeskPriorityFields : public RecordRemoteConfigItem<ZendeskPriorityFields> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCEnvironmentData : public RecordRemoteConfigItem<EnvironmentData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCConsentManagementData : public RecordRemoteConfigItem<ConsentManagementData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

// Registered as "banner_settings"; the record behind it is BannersData.
class RCBannerSettings : public RecordRemoteConfigItem<BannersData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

// Its key is "voucher_payout", without the "data" of the class name.
class RCVoucherPayoutData : public RecordRemoteConfigItem<VoucherPayoutData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

// Serves two keys, "report_battery_consumption_interval" and "report_sim_operator_name_interval".
// Each is an item of its own with its own record, so one can be none while the other is set, but a
// change to how AutoReportInterval is read affects both.
class RCAutoReportInterval : public RecordRemoteConfigItem<AutoReportInterval> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCAutoReportDeviceMovement : public RecordRemoteConfigItem<AutoReportDeviceMovementSettings> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

// Holds "ad_units_data"; the record type is spelled AdsUnitsData.
class RCAdUnitsData : public RecordRemoteConfigItem<AdsUnitsData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCAdSystemConfig : public RecordRemoteConfigItem<AdSystemConfig> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

// Kept under its own key, apart from the ad units and the ad system configuration, so a
// special-offer text that does not read leaves those two as they were loaded.
class RCAdSpecialOfferConfig : public RecordRemoteConfigItem<AdSpecialOfferConfig> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCNewsData : public RecordRemoteConfigItem<NewsData> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

// OfferwallConfigItem is the record, despite its name; this class is the item that is registered
// and loaded.
class RCOfferwallConfig : public RecordRemoteConfigItem<OfferwallConfigItem> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

class RCMoneySafeConfig : public RecordRemoteConfigItem<MoneySafeConfig> {
public:
    using RecordRemoteConfigItem::RecordRemoteConfigItem;
};

}  // namespace trelvik
