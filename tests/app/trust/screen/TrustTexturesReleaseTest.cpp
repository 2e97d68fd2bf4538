// Leaving the trust step frees the review avatars it loaded and nothing
// else: a localized picture of another screen keeps its entry and its
// texture.

#include <gtest/gtest.h>

#include <string>

#include "app/core/assets/AssetsLoaderSystem.h"
#include "app/trust/TrustSystem.h"
#include "engine/ui/Graphic.h"
#include "tests/app/core/assets/TexturesTestSupport.h"

namespace trelvik {
namespace {

using testing::PngBytes;

constexpr const char* kAvatar = "https://cdn.test/reviewAvatars/review_1.png";
constexpr const char* kHomePicture = "https://cdn.test/home/banner_en.png";

class TrustTexturesReleaseTest : public testing::TexturesFixture {};

TEST_F(TrustTexturesReleaseTest, ShowTrustReleasesOnlyTheAvatarsAndEveryShownPictureStays) {
    http->On(engine::HttpMethod::Get, kAvatar).Reply(Image(PngBytes(64, 64)));
    http->On(engine::HttpMethod::Get, kHomePicture).Reply(Image(PngBytes(300, 100)));
    // The avatars' folder is localized/reviewAvatars, as the log line below shows, so it lies
    // inside the folder of the home picture. A release that matched the parent folder would free
    // both.
    auto avatar = loader->GetTexture(kAvatar, AssetsLoaderSystem::kReviewAvatarsFolder);
    auto home = loader->GetTexture(kHomePicture, "localized");
    // Both downloads must have finished before the release, or the checks below would look at
    // entries without textures.
    world->RunFor(1);
    ASSERT_NE(avatar->Texture(), nullptr);
    ASSERT_NE(home->Texture(), nullptr);
    auto& card = world->CreateObject("Card")->AddComponent<engine::RawImage>();
    // The avatar is on a card when its entry is released, which separates the entry's life from
    // that of the shown texture.
    card.SetTexture(avatar->Texture());
    auto& homeImage = world->CreateObject("HomePicture")->AddComponent<engine::RawImage>();
    homeImage.SetTexture(home->Texture());

    // A returning user: the step shows nothing and releases at once.
    auto& trust = world->CreateObject("TrustSystem")->AddComponent<TrustSystem>();
    trust.StartRoutine(trust.ShowTrust());
    world->RunFrames(2);

    EXPECT_TRUE(avatar->IsReleased());
    EXPECT_EQ(Count("Released 1 textures from folder [localized/reviewAvatars]"), 1);
    EXPECT_FALSE(home->IsReleased()) << "another screen's localized picture keeps its entry";
    // Getting the same entry back shows that it is still cached. Had it been dropped, this call
    // would start a second download and the request count below would be 2.
    EXPECT_EQ(loader->GetTexture(kHomePicture, "localized"), home);
    EXPECT_NE(home->Texture(), nullptr);
    EXPECT_EQ(homeImage.texture, TexturesLoader::LinkAsFilename(kHomePicture));
    EXPECT_EQ(card.texture, TexturesLoader::LinkAsFilename(kAvatar)) << "a shown picture holds its texture";
    EXPECT_EQ(Gets(kHomePicture), 1u) << "nothing is downloaded again";
}

}  // namespace
}  // namespace trelvik
