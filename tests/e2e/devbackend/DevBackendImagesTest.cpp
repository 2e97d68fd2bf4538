/*
 * Fetches images from the development backend over HTTP and checks their bytes, content types,
 * Last-Modified stamps and request counts. Most tests change an image or script a failure through
 * the control route, then read the effect back from the image path with plain GET or HEAD
 * requests. An image's stamp is the thread between them: it is fixed for a sample, moves when the
 * image is touched or retyped, and has to survive a restart that keeps the state. The last test
 * needs no backend and only checks how served configuration values are rewritten to point at one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/core/assets/SvgTextureUtility.h"
#include "engine/ui/Texture.h"
#include "kits/remoteconfig/SimulatedRemoteConfigKit.h"
#include "tests/app/startup/StartupTestSupport.h"
#include "tests/e2e/devbackend/DevBackendTestSupport.h"
#include "tools/devbackend/DevImages.h"

namespace devbackendtest {
namespace {

// Turns a response body, which httplib holds as a string, into the byte vector that the texture
// and SVG code take.
std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

class DevBackendImagesTest : public DevBackendTest {
protected:
    // Sends none of the app's headers. The result is empty when no response came, which is why
    // tests assert it before they look inside.
    httplib::Result Image(const std::string& path) { return client->Get(("/cdn/" + path).c_str()); }
    httplib::Result Head(const std::string& path) { return client->Head(("/cdn/" + path).c_str()); }
};

TEST_F(DevBackendImagesTest, ServesTheSamplesPlainWithTheirTypeAndAFixedLastModified) {
    struct Case {
        const char* path;
        const char* type;
        int width;
        int height;
    };
    // The sizes go with the kind of sample: the PNG ones are 256 by 128 and the JPEG one 320 by
    // 240.
    for (const Case& c : {Case{"games/tile_quest/hyper.png", "image/png", 256, 128},
                          Case{"payout/paypal_s.jpg", "image/jpeg", 320, 240},
                          Case{"payout/paypal_sq.png", "image/png", 256, 128},
                          Case{"offerwalls/tapjoy/wide.png", "image/png", 256, 128}}) {
        SCOPED_TRACE(c.path);
        auto answer = client->Get(("/cdn/" + std::string(c.path)).c_str());  // no app headers
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->get_header_value("Content-Type"), c.type);
        EXPECT_EQ(answer->get_header_value("Last-Modified"), devbackend::DevImages::kSampleLastModified);
        // Decoded with the engine's own loader, so a right content type over bytes that are no
        // image would still fail.
        auto texture = engine::Texture::LoadImage("t", Bytes(answer->body));
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->Width(), c.width);
        EXPECT_EQ(texture->Height(), c.height);
    }
    auto svg = Image("payout/paypal_l.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->get_header_value("Content-Type"), "image/svg+xml");
    EXPECT_TRUE(trelvik::SvgTextureUtility::IsSvgContent("", Bytes(svg->body)));
    // An SVG has no pixels to decode, so its size, 200 by 100, is read from its text.
    EXPECT_EQ(trelvik::SvgTextureUtility::ParseSvgDimensions(svg->body), (trelvik::SvgTextureUtility::Size{200, 100}));

    auto unknown = Image("games/none.png");
    ASSERT_TRUE(unknown);
    EXPECT_EQ(unknown->status, 404);
}

TEST_F(DevBackendImagesTest, CountsTheGetAndHeadRequestsOfEachPathInTheState) {
    Image("games/tile_quest/hyper.png");
    Image("games/tile_quest/hyper.png");
    auto head = Head("games/tile_quest/hyper.png");
    ASSERT_TRUE(head);
    EXPECT_EQ(head->status, 200);
    // HEAD gives the stamp without the bytes, so a client can find out whether its copy is out of
    // date without a download.
    EXPECT_TRUE(head->body.empty());
    EXPECT_EQ(head->get_header_value("Last-Modified"), devbackend::DevImages::kSampleLastModified);
    // A path with no image is asked for as well: it gets a 404 but must still be counted.
    Image("games/missing.png");

    const Reply state = Get("/__dev/state");
    ASSERT_EQ(state.status, 200);
    const json images = json::parse(state.body)["images"];
    EXPECT_EQ(images["games/tile_quest/hyper.png"], (json{{"get", 2}, {"head", 1}}));
    EXPECT_EQ(images["games/missing.png"], (json{{"get", 1}, {"head", 0}}));
    // The pair holds the GET count first, then the HEAD count: two and one.
    EXPECT_EQ(backend->ImageRequests("games/tile_quest/hyper.png"), (std::pair<int, int>{2, 1}));
}

TEST_F(DevBackendImagesTest, PostingAnImageAddsItOrTouchesItWithNewBytesAndANewLastModified) {
    const Reply added = Control("image", {{"path", "offers/new.svg"}, {"type", "svg"}});
    ASSERT_EQ(added.status, 200) << added.body;
    auto svg = Image("offers/new.svg");
    ASSERT_TRUE(svg);
    EXPECT_EQ(svg->get_header_value("Content-Type"), "image/svg+xml");

    // Fetched before the touch, to be compared with the bytes and stamp that follow it.
    auto before = Image("games/tile_quest/hyper.png");
    const Reply touched = Control("image", {{"path", "games/tile_quest/hyper.png"}, {"touch", true}});
    ASSERT_EQ(touched.status, 200) << touched.body;
    auto after = Image("games/tile_quest/hyper.png");
    ASSERT_TRUE(before && after);
    EXPECT_NE(after->body, before->body);
    EXPECT_NE(after->get_header_value("Last-Modified"), before->get_header_value("Last-Modified"));
    // The test's clock has not moved, so the new stamp is exactly the start time written as an
    // HTTP date.
    EXPECT_EQ(after->get_header_value("Last-Modified"), devbackend::DevImages::HttpDate(TestStart()));
    EXPECT_EQ(after->get_header_value("Content-Type"), "image/png");
    // Touched again within the same second, it still gets a stamp of its own.
    Control("image", {{"path", "/cdn/games/tile_quest/hyper.png"}, {"touch", true}});
    // HTTP dates count whole seconds and the clock stands still, so the stamp can differ only if
    // the backend moves it on by itself. This touch also gave the path with its /cdn/ prefix,
    // which must name the same image.
    auto again = Image("games/tile_quest/hyper.png");
    EXPECT_NE(again->get_header_value("Last-Modified"), after->get_header_value("Last-Modified"));

    // Posted again as it is, nothing changes; as another type, it is new.
    ASSERT_EQ(Control("image", {{"path", "offers/new.svg"}, {"type", "svg"}}).status, 200);
    EXPECT_EQ(Image("offers/new.svg")->get_header_value("Last-Modified"), svg->get_header_value("Last-Modified"));
    // The path ends in .png but the posted type is jpeg, and the type served follows the post and
    // not the file ending.
    ASSERT_EQ(Control("image", {{"path", "games/tile_quest/wide.png"}, {"type", "jpeg"}}).status, 200);
    auto retyped = Image("games/tile_quest/wide.png");
    EXPECT_EQ(retyped->get_header_value("Content-Type"), "image/jpeg");
    EXPECT_NE(retyped->get_header_value("Last-Modified"), devbackend::DevImages::kSampleLastModified);

    // In order: an empty path, one that climbs out of the folder, an empty segment, a dot segment,
    // a space, an unknown type and a path of 600 characters.
    for (const json& refused : {json{{"path", ""}}, json{{"path", "../etc/passwd"}}, json{{"path", "a//b.png"}},
                                json{{"path", "a/./b.png"}}, json{{"path", "a b.png"}},
                                json{{"path", "x.png"}, {"type", "gif"}}, json{{"path", std::string(600, 'a')}}}) {
        SCOPED_TRACE(refused.dump());
        EXPECT_EQ(Control("image", refused).status, 400);
    }
}

TEST_F(DevBackendImagesTest, FailNextTakesAnImagePathAsItStandsAndCanAnswerAnHtmlPage) {
    // With no status given, the page comes with a 200, so a client can't tell from the status that
    // it did not get an image.
    ASSERT_EQ(Control("fail_next", {{"path", "/cdn/games/tile_quest/hyper.png"}, {"html", "<html>down</html>"}}).status,
              200);
    auto page = Image("games/tile_quest/hyper.png");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->status, 200);
    EXPECT_EQ(page->get_header_value("Content-Type"), "text/html");
    EXPECT_EQ(page->body, "<html>down</html>");
    auto image = Image("games/tile_quest/hyper.png");
    EXPECT_EQ(image->get_header_value("Content-Type"), "image/png") << "only the next request";

    ASSERT_EQ(Control("fail_next", {{"path", "/cdn/games/tile_quest/wide.png"}, {"status", 503}}).status, 200);
    EXPECT_EQ(Image("games/tile_quest/wide.png")->status, 503);
    // Image paths come through unchanged, which is what lets the control route match them as they
    // were written.
    EXPECT_EQ(devbackend::DevBackend::ApiPath("/cdn/a.png"), "/cdn/a.png");
}

TEST_F(DevBackendImagesTest, ATouchedImageKeepsItsBytesAndLastModifiedAcrossARestartWithTheState) {
    trelvik::testing::TemporaryFolder folder;
    auto options = Options();
    options.dataDir = folder.Path();
    options.keepState = true;
    StartBackend(options);
    // Only one image is touched. The other, wide.png, is compared as well, to show that the
    // restart leaves an untouched sample's stamp alone.
    ASSERT_EQ(Control("image", {{"path", "games/tile_quest/hyper.png"}, {"touch", true}}).status, 200);
    auto touched = Image("games/tile_quest/hyper.png");
    auto sample = Image("games/tile_quest/wide.png");
    StartBackend(options);
    auto restarted = Image("games/tile_quest/hyper.png");
    ASSERT_TRUE(touched && restarted);
    EXPECT_EQ(restarted->body, touched->body);
    EXPECT_EQ(restarted->get_header_value("Last-Modified"), touched->get_header_value("Last-Modified"));
    EXPECT_EQ(Image("games/tile_quest/wide.png")->get_header_value("Last-Modified"),
              sample->get_header_value("Last-Modified"));
}

// Only text is rewritten here and nothing is fetched, so no server has to listen at the address
// given.
TEST(DevImagesTest, PointsTheServedImagesAndTheImageCloudAtTheBackend) {
    kits::SimulatedRemoteConfigKit kit;
    kit.SetServedValue("gaming_apps_data",
                       R"({"gameApps":[{"link_hyper_image":"https://cdn.trelvik.example/games/a/hyper.png",)"
                       R"("link_wide_format_image":"https://cdn.trelvik.example/games/a/wide.png"}]})");
    kit.SetServedValue("image_cloud_url", "https://images.trelvik.example/");
    kit.SetServedValue("other", "https://elsewhere.example/x.png");
    devbackend::DevImages::PointServedImagesAt(kit, "http://127.0.0.1:9/cdn/");
    const auto values = kit.ServedValues();
    // Inside the JSON text only the front of each link changes; the rest, such as
    // games/a/hyper.png, stays. The image cloud's value is replaced whole, and a link to some
    // other host is left as it was.
    EXPECT_EQ(values.at("gaming_apps_data"),
              R"({"gameApps":[{"link_hyper_image":"http://127.0.0.1:9/cdn/games/a/hyper.png",)"
              R"("link_wide_format_image":"http://127.0.0.1:9/cdn/games/a/wide.png"}]})");
    EXPECT_EQ(values.at("image_cloud_url"), "http://127.0.0.1:9/cdn/");
    EXPECT_EQ(values.at("other"), "https://elsewhere.example/x.png");
}

}  // namespace
}  // namespace devbackendtest
