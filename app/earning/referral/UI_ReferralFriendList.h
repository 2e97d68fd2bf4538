#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/earning/referral/ReferralFriendItemData.h"
#include "app/ui/conditions/ConditionLocalizationResolver.h"
#include "app/ui/lists/UI_GenericList.h"
#include "app/ui/lists/UI_GenericListItem.h"
#include "engine/events/Event.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Color.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Node.h"
#include "engine/ui/Text.h"

namespace trelvik {

// One invited friend: a friend with the payouts that make them earn shows
// the earnings and the active icon; any other shows how many payouts they
// have of those needed, with a faded picture.
class UI_ReferralFriendItem : public UI_GenericListItem<ReferralFriendItemData> {
public:
    static constexpr const char* kNameKey = "referral_friend_name";
    static constexpr float kInactivePictureAlpha = 0.5f;
    // How the joined date is written (the culture's month and day order is
    // not known here; numbers read the same in every language).
    static constexpr const char* kDateFormat = "dd.MM.yyyy";

    // ---- designer data
    engine::Ref<engine::Node> _profilePictureActiveIcon;
    engine::Ref<engine::Graphic> _profilePicture;
    engine::Ref<engine::Text> _nameText;
    engine::Ref<engine::Text> _cashoutText;
    engine::Ref<engine::Text> _dateJoinedText;
    engine::Ref<engine::Text> _earningsText;
    std::string _cashoutsMissingKey;
    std::string _dateJoinedKey;
    engine::Color _nameInactiveColor{0.6f, 0.6f, 0.6f, 1};
    engine::Color _nameActiveColor = engine::Color::White();
    bool _hasConditionOverrides = false;
    std::vector<ConditionLocalizationKeyPair> _cashoutMissingKeyPairs;

    void SetData(ReferralFriendItemData data) override;
    const ReferralFriendItemData& Data() const { return _data; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyCashoutText();

    ReferralFriendItemData _data;
    bool _hasData = false;
    ConditionLocalizationResolver _resolver;
    engine::ScopedSubscription _keyChanged;
};

// The invited friends, earning ones first (higher earnings first), then the
// others by more payouts; equal friends keep the backend's order. Rebuilt
// each time the page opens and after every data refresh while it shows.
class UI_ReferralFriendList : public UI_GenericList<UI_ReferralFriendItem, ReferralFriendItemData> {
public:
    void Activate() override;
    void Deactivate() override;

    // The friends in display order, each Order its place.
    static std::vector<ReferralFriendItemData> DisplayOrder(std::vector<ReferralFriendItemData> friends,
                                                            std::int32_t payoutsNeeded);

    const std::vector<UI_ReferralFriendItem*>& Items() const { return InstantiatedItems(); }

protected:
    bool NeedsUpdateIntantiatedItems() override { return true; }
    std::vector<ReferralFriendItemData> GetData() override;

private:
    engine::ScopedSubscription _dataChanged;
};

}  // namespace trelvik
