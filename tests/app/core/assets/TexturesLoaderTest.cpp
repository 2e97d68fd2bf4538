/*
 * Tests the texture loader from request to texture: packaged files, the disk cache, the download
 * queue, retries, SVG rendering and release by folder. GetTexture hands back an entry at once, and
 * the entry gets its texture and tells its subscribers later, as the world's clock advances. The
 * tests therefore set HTTP rules and cached files first, then ask, run some time, and look at the
 * entry, the request counts, the cache and the log lines. Entries are shared by URL, so a second
 * request for the same address joins the first until its folder is released.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>

#include "tests/app/core/assets/TexturesTestSupport.h"

namespace trelvik {
namespace {

using engine::HttpError;
using engine::HttpMethod;
using testing::Bytes;
using testing::PngBytes;
using testing::SvgText;
using testing::Text;

constexpr const char* kA = "https://cdn.test/games/a/hyper.png";
constexpr const char* kB = "https://cdn.test/games/b/hyper.png";

class TexturesLoaderTest : public testing::TexturesFixture {};

TEST(LinkAsFilenameTest, KeepsTheLastTwoSegmentsAndAddsAHashOfTheWholeUrl) {
    struct Case {
        const char* link;
        const char* pattern;
    };
    for (const Case& c : {Case{"https://h/a/b/c.png", "b_c-[0-9a-f]{8}\\.png"},
                          Case{"https://h/a/b/c", "b_c-[0-9a-f]{8}"},
                          Case{"https://h/a/b/", "b_-[0-9a-f]{8}"},
                          Case{"plain.png", "plain-[0-9a-f]{8}\\.png"},
                          Case{"noslash", "noslash-[0-9a-f]{8}"},
                          Case{".", "\\.-[0-9a-f]{8}"},
                          Case{"https://h/a/b/.hidden", "b_\\.hidden-[0-9a-f]{8}"},
                          Case{"https://h/a/v1.2/c_d", "v1\\.2_c_d-[0-9a-f]{8}"},
                          Case{"https://h/a/b/c.tar.gz", "b_c\\.tar-[0-9a-f]{8}\\.gz"}}) {
        SCOPED_TRACE(c.link);
        EXPECT_TRUE(std::regex_match(TexturesLoader::LinkAsFilename(c.link), std::regex(c.pattern)))
            << TexturesLoader::LinkAsFilename(c.link);
    }
    // Two URLs ending in the same two segments keep apart; one URL always gets one name.
    const auto first = TexturesLoader::LinkAsFilename("https://h/gameA/img/icon.png");
    const auto second = TexturesLoader::LinkAsFilename("https://h/gameB/img/icon.png");
    EXPECT_NE(first, second);
    // rfind with position 0 can match at the start alone, so this tests for a prefix.
    EXPECT_EQ(first.rfind("img_icon-", 0), 0u);
    EXPECT_EQ(first, TexturesLoader::LinkAsFilename("https://h/gameA/img/icon.png"));
}

TEST_F(TexturesLoaderTest, TwoRequestsForOneUrlShareOneDownloadAndBothAreToldOnce) {
    // The delay keeps the download open while the second request comes in.
    http->On(HttpMethod::Get, kA).Reply(Image(PngBytes(64, 32))).AfterSeconds(0.5);
    auto first = loader->GetTexture(kA, "images");
    auto second = loader->GetTexture(kA, "banners");
    ASSERT_EQ(first, second);
    EXPECT_EQ(second->FolderName(), "images") << "a later request does not move the entry";
    int toldFirst = 0;
    int toldSecond = 0;
    // Both subscriptions are on the same entry, so this also shows that a second subscriber does
    // not replace the first.
    first->SubscribeOnDownloadCompleted([&] { ++toldFirst; });
    second->SubscribeOnDownloadCompleted([&] { ++toldSecond; });
    // True before any frame has run: the entry counts as loading from the request on, not from the
    // start of its download.
    EXPECT_TRUE(first->IsLoading());

    world->RunFor(1.0);
    EXPECT_EQ(Gets(kA), 1u);
    EXPECT_EQ(toldFirst, 1);
    EXPECT_EQ(toldSecond, 1);
    ASSERT_NE(first->Texture(), nullptr);
    EXPECT_EQ(first->Texture()->Width(), 64);
    // The texture carries the cache file's name, not the URL.
    EXPECT_EQ(first->Texture()->Name(), TexturesLoader::LinkAsFilename(kA));
    EXPECT_FALSE(first->IsLoading());
    EXPECT_EQ(Count("Loaded [" + std::string(kA) + "] from web"), 1);
    EXPECT_EQ(ReadCache("images", kA), PngBytes(64, 32)) << "the bytes are cached as they came";
    // The stored time is the Last-Modified header of the answer, kept for comparison with a later
    // HEAD.
    EXPECT_EQ(StoredLastModified(kA), "Mon, 05 Jan 2026 10:00:00 GMT");
}

TEST_F(TexturesLoaderTest, AtMostThreeDownloadsRunAndTheNextStartsWhenOneEnds) {
    std::vector<std::string> urls;
    for (int i = 0; i < 5; ++i) urls.push_back("https://cdn.test/queue/" + std::to_string(i) + ".png");
    // The general rule never answers within the test, and the exact rule for the first URL answers
    // after one second. So exactly one slot can become free.
    http->OnPrefix(HttpMethod::Get, "https://cdn.test/queue/").Reply(Image(PngBytes(8, 8))).AfterSeconds(1e9);
    http->On(HttpMethod::Get, urls[0]).Reply(Image(PngBytes(8, 8))).AfterSeconds(1.0);
    for (const auto& url : urls) loader->GetTexture(url, "images");
    world->RunFrames(2);
    // Five requests against three slots: three are open and two wait in the queue.
    EXPECT_EQ(http->PendingCount(), 3u);
    EXPECT_EQ(loader->ActiveDownloads(), 3);
    EXPECT_EQ(loader->QueuedDownloads(), 2u);
    EXPECT_EQ(Gets(urls[3]), 0u);

    // The first download ended at 1 second and its slot went to the next in line, index 3. Index 4
    // still waits, and the count of active downloads is back at three.
    world->RunFor(1.5);
    EXPECT_EQ(Gets(urls[3]), 1u) << "the fourth starts when the first has ended";
    EXPECT_EQ(Gets(urls[4]), 0u);
    EXPECT_EQ(loader->ActiveDownloads(), 3);
}

TEST_F(TexturesLoaderTest, AFailingDownloadIsTriedThreeTimesHoldingItsSlotThenGivesUpWithoutAnEvent) {
    // With these values the tries fall at about 0, 2 and 4 seconds. The checks below are made at
    // 1, 3, 5 and 8 seconds, between the tries and after the last one.
    loader->_numberOfRetries = 2;
    loader->_delayBetweenRetries = 2.0f;
    // One slot makes its holder visible: kB cannot start until the failing entry lets go.
    loader->_maxConcurrentDownloads = 1;
    http->On(HttpMethod::Get, kA).Reply(500);
    http->On(HttpMethod::Get, kB).Reply(Image(PngBytes(4, 4)));
    auto failing = loader->GetTexture(kA, "images");
    int told = 0;
    failing->SubscribeOnDownloadCompleted([&] { ++told; });
    loader->GetTexture(kB, "images");

    world->RunFor(1.0);
    EXPECT_EQ(Gets(kA), 1u);
    EXPECT_EQ(loader->ActiveDownloads(), 1) << "the slot stays taken between the tries";
    EXPECT_EQ(Gets(kB), 0u);
    EXPECT_TRUE(failing->IsLoading());
    world->RunFor(2.0);
    EXPECT_EQ(Gets(kA), 2u);
    EXPECT_TRUE(failing->IsLoading());
    world->RunFor(2.0);
    EXPECT_EQ(Gets(kA), 3u);
    world->RunFor(3.0);
    EXPECT_EQ(Gets(kA), 3u) << "two retries, three tries in all";
    EXPECT_FALSE(failing->IsLoading());
    EXPECT_EQ(failing->Texture(), nullptr);
    // Subscribers hear of success alone. Code that must notice a failure has to look at IsLoading
    // together with Texture.
    EXPECT_EQ(told, 0);
    // One line for each try, so three for two retries.
    EXPECT_EQ(Count("Failed to load [" + std::string(kA) + "] error: [HTTP/1.1 500 Internal Server Error]"), 3);
    EXPECT_EQ(Gets(kB), 1u) << "the freed slot starts the next entry";

    // A failed entry stays: asking again starts nothing new.
    EXPECT_EQ(loader->GetTexture(kA, "images"), failing);
    world->RunFor(5.0);
    EXPECT_EQ(Gets(kA), 3u);
}

TEST_F(TexturesLoaderTest, AnHtmlPageIsNeverCachedAsAnImage) {
    // One retry makes two tries, which gives the two requests and the two log lines expected
    // below.
    loader->_numberOfRetries = 1;
    http->On(HttpMethod::Get, kA)
        .Reply(engine::HttpResponse::FromStatus(200, "<html><body>Service unavailable</body></html>",
                                                {{"Content-Type", "text/html"}, {"Last-Modified", "Mon, 05 Jan 2026"}}));
    // The status is 200, so it is the content that is refused. Keeping such a page would leave a
    // file in the cache that cannot be decoded.
    auto entry = loader->GetTexture(kA, "images");
    world->RunFor(5.0);
    EXPECT_EQ(Gets(kA), 2u) << "it takes the retry path";
    EXPECT_EQ(entry->Texture(), nullptr);
    EXPECT_FALSE(entry->IsLoading());
    EXPECT_FALSE(ReadCache("images", kA));
    EXPECT_FALSE(StoredLastModified(kA)) << "no time stamp for a file that was not written";
    EXPECT_EQ(Count("Failed to load [" + std::string(kA) +
                    "] error: [the answer is not a PNG, JPEG or SVG image (text/html)]"),
              2);
}

// The picture from disk is shown first and the HEAD check follows. "equal" stops there; "changed"
// and "none_stored" download, as the stored time differs or is missing. "no_header" gives nothing
// to compare, so the cached file stays.
TEST_F(TexturesLoaderTest, ACachedImageLoadsTheFrameAfterAndIsRefreshedOnlyWhenLastModifiedChanges) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;   // the stored time stamp
        std::optional<std::string> served;   // the HEAD answer's
        bool downloads;
    };
    const std::string monday = "Mon, 05 Jan 2026 10:00:00 GMT";
    const std::string tuesday = "Tue, 06 Jan 2026 10:00:00 GMT";
    for (const Case& c : {Case{"equal", monday, monday, false}, Case{"changed", monday, tuesday, true},
                          Case{"none_stored", std::nullopt, monday, true},
                          Case{"no_header", monday, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        const std::string url = std::string("https://cdn.test/cached/") + c.name + ".png";
        WriteCache("images", url, PngBytes(10, 10));
        if (c.stored) {
            // The whole dictionary is read, changed and stored again, so the times of earlier
            // cases are kept.
            auto times = storage->storedImagesLastModifiedTimes.Value();
            times.dict[TexturesLoader::LinkAsFilename(url)] = *c.stored;
            storage->storedImagesLastModifiedTimes.SetValue(times);
        }
        engine::HttpHeaders headers;
        if (c.served) headers.push_back({"Last-Modified", *c.served});
        http->On(HttpMethod::Head, url).Reply(200, "", headers);
        // The download is 20 pixels wide and the cached file 10, so the width tells which source
        // the texture came from.
        http->On(HttpMethod::Get, url).Reply(Image(PngBytes(20, 20), "image/png", c.served.value_or("")));

        auto entry = loader->GetTexture(url, "images");
        int told = 0;
        // Subscribing right after GetTexture is early enough, even for a cached image, because the
        // texture arrives a frame later.
        entry->SubscribeOnDownloadCompleted([&] { ++told; });
        EXPECT_EQ(entry->Texture(), nullptr) << "the cached bytes decode a frame later";
        world->RunFrame();
        ASSERT_NE(entry->Texture(), nullptr);
        EXPECT_EQ(entry->Texture()->Width(), 10);
        EXPECT_EQ(Count("Loaded [" + url + "] from cache"), 1);
        world->RunFor(1.0);
        // The check is made in all four cases, even when no time is stored and the download is
        // certain.
        EXPECT_EQ(Heads(url), 1u);
        EXPECT_EQ(Gets(url), c.downloads ? 1u : 0u);
        // A refresh raises the event again on the same entry: once for the cached picture and once
        // for the new one. Subscribers must cope with being called twice.
        EXPECT_EQ(told, c.downloads ? 2 : 1);
        EXPECT_EQ(entry->Texture()->Width(), c.downloads ? 20 : 10);
        EXPECT_EQ(ReadCache("images", url), c.downloads ? PngBytes(20, 20) : PngBytes(10, 10));
        // After a download the served time replaces the stored one. In the other cases the old
        // value stays.
        EXPECT_EQ(StoredLastModified(url), c.downloads ? c.served : c.stored);
    }
}

// Being offline must not cost the user a picture that is already on disk: there is no download,
// and the entry ends with its cached texture.
TEST_F(TexturesLoaderTest, AFailedHeadRequestChangesNothing) {
    WriteCache("images", kA, PngBytes(10, 10));
    http->On(HttpMethod::Head, kA).Fail(HttpError::CannotConnect);
    auto entry = loader->GetTexture(kA, "images");
    world->RunFor(1.0);
    EXPECT_EQ(Gets(kA), 0u);
    ASSERT_NE(entry->Texture(), nullptr);
    EXPECT_FALSE(entry->IsLoading());
}

TEST_F(TexturesLoaderTest, ACorruptCachedFileIsLoadedAgainFromTheWebAndReplaced) {
    // Six bytes of text under the name of a PNG. They cannot be decoded, so the loader turns to
    // the web and overwrites the file.
    WriteCache("images", kA, Bytes{'<', 'h', 't', 'm', 'l', '>'});
    http->On(HttpMethod::Get, kA).Reply(Image(PngBytes(12, 6)));
    auto entry = loader->GetTexture(kA, "images");
    world->RunFor(1.0);
    EXPECT_EQ(Gets(kA), 1u);
    ASSERT_NE(entry->Texture(), nullptr);
    EXPECT_EQ(entry->Texture()->Height(), 6);
    EXPECT_EQ(ReadCache("images", kA), PngBytes(12, 6));
}

TEST_F(TexturesLoaderTest, ReleasingAFolderDuringItsDownloadsFreesTheSlotsAndRaisesNothing) {
    // With one slot the three entries are in different states at the release: the first is
    // downloading, the second is queued in a folder to be released, and the third is queued in a
    // folder that is kept.
    loader->_maxConcurrentDownloads = 1;
    const std::string queued = "https://cdn.test/games/c/hyper.png";
    const std::string other = "https://cdn.test/other/x.png";
    http->OnPrefix(HttpMethod::Get, "https://cdn.test/").Reply(Image(PngBytes(8, 8))).AfterSeconds(1.0);
    auto downloading = loader->GetTexture(kA, "localized/reviewAvatars");
    auto waiting = loader->GetTexture(queued, "localized");
    auto kept = loader->GetTexture(other, "images");
    int told = 0;
    downloading->SubscribeOnDownloadCompleted([&] { ++told; });
    // Lets the first request start, well before its answer is due after one second.
    world->RunFrames(2);
    ASSERT_EQ(loader->ActiveDownloads(), 1);

    loader->ReleaseTexturesFromFolder("localized");
    EXPECT_EQ(Count("Released 2 textures from folder [localized]"), 1) << "the folders under it go too";
    EXPECT_TRUE(downloading->IsReleased());
    EXPECT_TRUE(waiting->IsReleased());
    EXPECT_FALSE(kept->IsReleased());
    // Released entries leave the loader at once, though the caller's pointers to them stay usable.
    EXPECT_EQ(loader->EntryCount(), 1u);

    // Runs past the moment at which the released download would have answered, to show that a late
    // answer brings neither a texture nor an event.
    world->RunFor(1.5);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(downloading->Texture(), nullptr);
    EXPECT_FALSE(downloading->IsLoading());
    EXPECT_EQ(Gets(queued), 0u) << "a released entry waiting in the queue takes no slot";
    EXPECT_EQ(Gets(other), 1u) << "the released download freed its slot";
    // The kept download also needs a second, so it is given time of its own before its texture is
    // checked.
    world->RunFor(1.5);
    ASSERT_NE(kept->Texture(), nullptr);
    EXPECT_EQ(loader->ActiveDownloads(), 0);

    // The next request starts a fresh load.
    auto fresh = loader->GetTexture(kA, "localized/reviewAvatars");
    // The old entry stays released for good. A caller that wants the picture again must ask for a
    // new one, which costs the second GET counted below.
    EXPECT_NE(fresh, downloading);
    world->RunFor(1.5);
    EXPECT_EQ(Gets(kA), 2u);
    EXPECT_NE(fresh->Texture(), nullptr);
}

// The release falls between the request and the frame in which the cached bytes would decode. The
// entry must then end without a texture and without the HEAD check that follows a cached load.
TEST_F(TexturesLoaderTest, ReleasingAFolderWhileItsCachedImageIsReadLoadsNothing) {
    WriteCache("images", kA, PngBytes(10, 10));
    auto entry = loader->GetTexture(kA, "images");
    int told = 0;
    entry->SubscribeOnDownloadCompleted([&] { ++told; });
    loader->ReleaseTexturesFromFolder("images");
    world->RunFor(1.0);
    EXPECT_EQ(entry->Texture(), nullptr);
    EXPECT_FALSE(entry->IsLoading());
    EXPECT_EQ(told, 0);
    EXPECT_EQ(Heads(kA), 0u);
}

// A folder matches when its name is equal or when a slash follows the given name. "localizedExtra"
// begins with the same letters but is a different folder, so comparing the prefix alone would
// release too much.
TEST_F(TexturesLoaderTest, ReleaseDropsOnlyTheExactFolderAndTheFoldersUnderIt) {
    http->OnPrefix(HttpMethod::Get, "https://cdn.test/").Reply(Image(PngBytes(8, 8)));
    auto exact = loader->GetTexture("https://cdn.test/1.png", "localized");
    auto under = loader->GetTexture("https://cdn.test/2.png", "localized/reviewAvatars");
    auto alike = loader->GetTexture("https://cdn.test/3.png", "localizedExtra");
    auto images = loader->GetTexture("https://cdn.test/4.png", "images");
    world->RunFor(1.0);
    loader->ReleaseTexturesFromFolder("localized");
    EXPECT_EQ(Count("Released 2 textures from folder [localized]"), 1);
    // A release also takes the texture out of an entry that had finished loading, so holders of
    // the entry have to expect null afterwards.
    EXPECT_EQ(exact->Texture(), nullptr);
    EXPECT_EQ(under->Texture(), nullptr);
    EXPECT_NE(alike->Texture(), nullptr);
    EXPECT_NE(images->Texture(), nullptr);
    // A folder with no entries is no error: the line is written with a count of 0.
    loader->ReleaseTexturesFromFolder("banners");
    EXPECT_EQ(Count("Released 0 textures from folder [banners]"), 1);
}

// The longer side becomes 512: 200 by 100 gives 512 by 256, and 100 by 300 gives 170 by 512. The
// second case has a general binary content type, so the body has to show that it is SVG.
TEST_F(TexturesLoaderTest, AnSvgIsRenderedAtItsAspectAndCachedAsPng) {
    struct Case {
        std::string contentType;
        std::string body;
        int width;
        int height;
    };
    // Raised before use, so each case has its own URL. A shared one would return the entry of the
    // case before it.
    int index = 0;
    for (const Case& c : {Case{"image/svg+xml", SvgText(200, 100), 512, 256},
                          Case{"application/octet-stream", SvgText(100, 300), 170, 512},
                          Case{"", "<?xml version=\"1.0\"?>\n<svg width=\"40\" height=\"40\"><circle r=\"4\"/></svg>", 512,
                               512}}) {
        const std::string url = "https://cdn.test/svg/" + std::to_string(++index) + ".svg";
        SCOPED_TRACE(url);
        engine::HttpHeaders headers;
        if (!c.contentType.empty()) headers.push_back({"Content-Type", c.contentType});
        http->On(HttpMethod::Get, url).Reply(engine::HttpResponse::FromStatus(200, c.body, headers));
        auto entry = loader->GetTexture(url, "images");
        world->RunFor(1.0);
        ASSERT_NE(entry->Texture(), nullptr);
        EXPECT_EQ(entry->Texture()->Width(), c.width);
        EXPECT_EQ(entry->Texture()->Height(), c.height);
        // What is stored is the rendered picture, not the SVG text as it came, unlike the PNG
        // downloads, whose bytes are kept unchanged.
        auto cached = ReadCache("images", url);
        ASSERT_TRUE(cached);
        auto decoded = engine::Texture::LoadImage("again", *cached);
        ASSERT_NE(decoded, nullptr) << "the cache holds a PNG";
        EXPECT_EQ(decoded->Width(), c.width);
        EXPECT_EQ(decoded->Height(), c.height);
    }
    // Rendering with the shader present writes no error in any of the cases.
    EXPECT_TRUE(errors.empty());
}

TEST_F(TexturesLoaderTest, WithoutTheGradientShaderNoSvgIsRenderedForTheRunAndOneErrorIsWritten) {
    // The switch belongs to the class, not to this loader, so it applies to every SVG rendered
    // from here on.
    engine::VectorGraphics::SetShaderAvailable(engine::VectorGraphics::kGradientShader, false);
    loader->_numberOfRetries = 1;
    const std::string first = "https://cdn.test/svg/first.svg";
    const std::string second = "https://cdn.test/svg/second.svg";
    for (const auto& url : {first, second})
        http->On(HttpMethod::Get, url).Reply(engine::HttpResponse::FromStatus(200, SvgText(10, 10), {{"Content-Type", "image/svg+xml"}}));
    auto one = loader->GetTexture(first, "images");
    auto two = loader->GetTexture(second, "images");
    world->RunFor(5.0);
    EXPECT_EQ(Gets(first), 2u) << "the entry takes the retry path";
    EXPECT_EQ(one->Texture(), nullptr);
    EXPECT_EQ(two->Texture(), nullptr);
    EXPECT_FALSE(one->IsLoading());
    // Two URLs fail and the first of them is tried twice, yet the message appears once and does
    // not fill the log.
    EXPECT_EQ(Count("Shader 'Unlit/VectorGradient' not found — SVG rendering unavailable"), 1);
    // A failed rendering writes no file, so a later run does not find a broken picture in the
    // cache.
    EXPECT_FALSE(ReadCache("images", first));
}

// The size is valid, but the svg tag holds no shapes. Building the sprite fails, and the entry
// ends like any other failed load.
TEST_F(TexturesLoaderTest, AnSvgWithNothingToDrawGivesNoSpriteAndNoTexture) {
    loader->_numberOfRetries = 0;
    http->On(HttpMethod::Get, kA).Reply(engine::HttpResponse::FromStatus(200, "<svg width=\"4\" height=\"4\"></svg>"));
    auto entry = loader->GetTexture(kA, "images");
    world->RunFor(1.0);
    EXPECT_EQ(entry->Texture(), nullptr);
    EXPECT_EQ(Count("Failed to build SVG sprite"), 1);
    EXPECT_FALSE(entry->IsLoading());
}

TEST_F(TexturesLoaderTest, TheCacheFolderIsMadeWhenMissingAndNoTimeStampIsStoredWithoutTheHeader) {
    http->On(HttpMethod::Get, kA).Reply(Image(PngBytes(3, 3), "image/png", ""));
    // The folder has two levels, and the test creates neither of them before the download.
    loader->GetTexture(kA, "localized/reviewAvatars");
    world->RunFor(1.0);
    EXPECT_EQ(ReadCache("localized/reviewAvatars", kA), PngBytes(3, 3));
    EXPECT_FALSE(StoredLastModified(kA));
}

// Gives the engine a copy of its assets folder with one extra image, so the real assets are left
// untouched. The image lies in the folder and under the file name that the loader would use in its
// cache.
class PackagedTexturesTest : public testing::TexturesFixture {
protected:
    // The base SetUp runs last here, unlike in the other fixtures: the copy must be complete and
    // assetsDir must point to it before the base sets up.
    void SetUp() override {
        packaged = std::make_unique<testing::TemporaryFolder>();
        // The app's own files, with one image packaged under the cache name.
        std::filesystem::copy(engine::Assets().Root(), packaged->Path(), std::filesystem::copy_options::recursive);
        std::filesystem::create_directories(packaged->Path() / "images");
        // The stream is a temporary, so it is closed at the end of the statement and the file is
        // complete before anything reads it. Binary mode keeps the PNG bytes from being altered as
        // line ends.
        std::ofstream(packaged->Path() / "images" / TexturesLoader::LinkAsFilename(kA), std::ios::binary)
            << Text(PngBytes(30, 15));
        assetsDir = packaged->Path();
        TexturesFixture::SetUp();
    }
    // Held by the fixture, so the folder lasts as long as the test that reads from it.
    std::unique_ptr<testing::TemporaryFolder> packaged;
};

// The packaged image is 30 pixels wide and the web answer 8, so the width shows which one was
// taken. The second URL has no packaged file and shows that downloads still work beside it.
TEST_F(PackagedTexturesTest, APackagedImageIsTakenWithoutADownloadOrACacheWrite) {
    http->OnPrefix(HttpMethod::Get, "https://cdn.test/").Reply(Image(PngBytes(8, 8)));
    auto withPackage = loader->GetTexture(kA, "images");
    auto without = loader->GetTexture(kB, "images");
    world->RunFor(1.0);
    ASSERT_NE(withPackage->Texture(), nullptr);
    EXPECT_EQ(withPackage->Texture()->Width(), 30);
    EXPECT_EQ(Gets(kA), 0u);
    // The packaged file is there at every start, so no second copy is put into the cache.
    EXPECT_FALSE(ReadCache("images", kA));
    EXPECT_EQ(Gets(kB), 1u) << "no packaged image: a download";
    EXPECT_EQ(Count("Loaded [" + (packaged->Path() / "images" / TexturesLoader::LinkAsFilename(kA)).string() +
                    "] from streaming assets"),
              1);
}

}  // namespace
}  // namespace trelvik
