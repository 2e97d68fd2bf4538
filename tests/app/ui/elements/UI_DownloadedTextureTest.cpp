/*
 * Checks that a picture element shows the link it was given last, and what it shows while that
 * link is loading or after its texture is released. Replies of the simulated server arrive in
 * world time, so RunFor decides which downloads have finished. The image's texture name is
 * compared with the file name the loader derives from the link.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/ui/elements/UI_DownloadedTexture.h"
#include "app/ui/elements/UI_DownloadedTextureFit.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Graphic.h"
#include "tests/app/core/assets/TexturesTestSupport.h"

namespace trelvik {
namespace {

using engine::HttpMethod;
using testing::PngBytes;

constexpr const char* kFirst = "https://cdn.test/offers/first.png";
constexpr const char* kSecond = "https://cdn.test/offers/second.png";

class UI_DownloadedTextureTest : public testing::TexturesFixture {
protected:
    // The image is on the node before the element is added, and it is handed back through the
    // reference because the checks read it.
    template <typename T>
    T& Make(engine::RawImage*& image) {
        engine::Node* node = world->CreateObject("Picture");
        image = &node->AddComponent<engine::RawImage>();
        return node->AddComponent<T>();
    }
};

// The first reply is due at 2.0 s. The second, asked for at 0.5 s, is due at 1.5 s. The checks at
// 1.7 s and 3.2 s therefore fall before and after the late arrival of the first, which must not
// replace the second.
TEST_F(UI_DownloadedTextureTest, ASecondLinkWhileTheFirstDownloadsShowsOnlyTheSecond) {
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(40, 20))).AfterSeconds(2.0);
    http->On(HttpMethod::Get, kSecond).Reply(Image(PngBytes(30, 30))).AfterSeconds(1.0);
    engine::RawImage* image = nullptr;
    auto& element = Make<UI_DownloadedTexture>(image);
    element.SetTexture(std::string(kFirst));
    world->RunFor(0.5);
    element.SetTexture(std::string(kSecond));
    world->RunFor(1.2);
    EXPECT_EQ(image->texture, TexturesLoader::LinkAsFilename(kSecond));
    world->RunFor(1.5);
    EXPECT_EQ(image->texture, TexturesLoader::LinkAsFilename(kSecond)) << "the first download no longer reaches it";
    EXPECT_EQ(image->textureWidth, 30);

    // A loaded link shows at once; an empty one clears the image.
    element.SetTexture(std::string(kFirst));
    // No time passes between the call and this check: the first download was finished and kept
    // although it was never shown.
    EXPECT_EQ(image->texture, TexturesLoader::LinkAsFilename(kFirst));
    element.SetTexture(std::string());
    EXPECT_TRUE(image->texture.empty());
    EXPECT_EQ(image->ShownTexture(), nullptr);
}

TEST_F(UI_DownloadedTextureTest, ALinkNotYetLoadedClearsThePictureOfTheLastOne) {
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(40, 20)));
    // A delay this long keeps the second download pending, so the empty picture can only come from
    // the call to SetTexture itself.
    http->On(HttpMethod::Get, kSecond).Reply(Image(PngBytes(30, 30))).AfterSeconds(1e9);
    engine::RawImage* image = nullptr;
    auto& element = Make<UI_DownloadedTexture>(image);
    element.SetTexture(std::string(kFirst));
    world->RunFor(0.5);
    ASSERT_EQ(image->texture, TexturesLoader::LinkAsFilename(kFirst));
    element.SetTexture(std::string(kSecond));
    EXPECT_TRUE(image->texture.empty());
}

TEST_F(UI_DownloadedTextureTest, TheFitFollowsThePicturesAspect) {
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(400, 100)));
    engine::RawImage* image = nullptr;
    auto& element = Make<UI_DownloadedTextureFit>(image);
    auto& fitter = element.Object().AddComponent<engine::AspectRatioFitter>();
    fitter.aspectMode = engine::AspectRatioFitter::AspectMode::WidthControlsHeight;
    // The fitter must be connected before the link is set, as the aspect is passed on when the
    // picture arrives.
    element._aspectRatioFitter = engine::RefTo(&fitter);
    element.Object().Rect().sizeDelta = {200, 200};
    element.SetTexture(std::string(kFirst));
    world->RunFor(0.5);
    // The picture is 400 by 100, a ratio of 4. With the width kept at 200, the height goes from
    // 200 to 200 / 4 = 50.
    EXPECT_FLOAT_EQ(fitter.AspectRatio(), 4.0f);
    fitter.SetLayoutHorizontal();
    fitter.SetLayoutVertical();
    EXPECT_FLOAT_EQ(element.Object().Rect().sizeDelta.y, 50.0f);
}

TEST_F(UI_DownloadedTextureTest, AReleasedTextureStaysValidWhereItIsShown) {
    http->On(HttpMethod::Get, kFirst).Reply(Image(PngBytes(40, 20)));
    engine::RawImage* image = nullptr;
    auto& element = Make<UI_DownloadedTexture>(image);
    element.SetTexture(std::string(kFirst));
    world->RunFor(0.5);
    // The loader lets go of its textures while the image still shows one; the image has to keep it
    // usable, with its width of 40.
    loader->ReleaseTexturesFromFolder("images");
    ASSERT_NE(image->ShownTexture(), nullptr);
    EXPECT_EQ(image->ShownTexture()->Width(), 40);
    // Then the image goes as well, and a frame is run to show that the late release causes no
    // trouble.
    world->DestroyImmediate(&element.Object());
    world->RunFrame();
}

}  // namespace
}  // namespace trelvik
