#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/core/assets/TexturesLoader.h"
#include "app/core/files/LocalFiles.h"
#include "app/core/logging/LogUtils.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/net/ScriptedHttpClient.h"
#include "engine/scene/World.h"
#include "engine/ui/Texture.h"
#include "engine/vector/VectorGraphics.h"
#include "tests/app/startup/StartupTestSupport.h"

namespace trelvik::testing {

using Bytes = std::vector<std::uint8_t>;

inline Bytes PngBytes(int width, int height) {
    return engine::Texture("sample", width, height, engine::TextureFormat::PNG).EncodeToPNG();
}

inline std::string Text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

inline std::string SvgText(int width, int height) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " + std::to_string(width) + " " +
           std::to_string(height) + "\"><rect width=\"10\" height=\"10\"/></svg>";
}

// A world on the virtual clock over a fresh data folder, with an initialised
// storage system and a textures loader whose downloads a scripted client
// answers; records the "AssetManagement" and "Trelvik" log lines.
class TexturesFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WorldOptions options;
        options.dataDir = folder.Path() / "data";
        if (assetsDir) options.assetsDir = *assetsDir;
        world = std::make_unique<engine::World>(options);
        storage = &world->CreateObject("StorageSystem")->AddComponent<StorageSystem>();
        storage->Initialize();
        http = std::make_shared<engine::ScriptedHttpClient>();
        loader = &world->CreateObject("TexturesLoader")->AddComponent<TexturesLoader>();
        loader->SetHttpClient(http);
        listening = LogUtils::OnLog().SubscribeScoped([this](const LogData& record) {
            if (record.channel == "AssetManagement" || record.channel == "Trelvik") {
                lines.push_back(record.GetMessage());
                if (record.severity >= LogSeverity::Error) errors.push_back(record.GetMessage());
            }
        });
        TexturesLoader::ResetSvgRendering();
    }

    void TearDown() override {
        listening.Reset();
        world.reset();
        engine::VectorGraphics::SetShaderAvailable(engine::VectorGraphics::kGradientShader, true);
        TexturesLoader::ResetSvgRendering();
    }

    // A 200 answer with the bytes, its content type and a "Last-Modified".
    static engine::HttpResponse Image(const Bytes& bytes, const std::string& type = "image/png",
                                      const std::string& lastModified = "Mon, 05 Jan 2026 10:00:00 GMT") {
        engine::HttpHeaders headers{{"Content-Type", type}};
        if (!lastModified.empty()) headers.push_back({"Last-Modified", lastModified});
        return engine::HttpResponse::FromStatus(200, Text(bytes), headers);
    }

    std::size_t Gets(const std::string& url) const { return http->CountRequests(engine::HttpMethod::Get, url); }
    std::size_t Heads(const std::string& url) const { return http->CountRequests(engine::HttpMethod::Head, url); }

    int Count(const std::string& line) const {
        int count = 0;
        for (const auto& logged : lines) count += logged == line ? 1 : 0;
        return count;
    }

    std::string CacheFile(const std::string& folderName, const std::string& url) const {
        return folderName + "/" + TexturesLoader::LinkAsFilename(url);
    }

    std::optional<Bytes> ReadCache(const std::string& folderName, const std::string& url) const {
        Bytes bytes;
        if (!LocalFiles::FileExists(CacheFile(folderName, url)) || !LocalFiles::TryLoad(CacheFile(folderName, url), bytes))
            return std::nullopt;
        return bytes;
    }

    void WriteCache(const std::string& folderName, const std::string& url, const Bytes& bytes) {
        LocalFiles::RecreateDir(folderName);
        ASSERT_TRUE(LocalFiles::TrySave(CacheFile(folderName, url), bytes));
    }

    std::optional<std::string> StoredLastModified(const std::string& url) const {
        const auto& times = storage->storedImagesLastModifiedTimes.Value().dict;
        auto it = times.find(TexturesLoader::LinkAsFilename(url));
        return it == times.end() ? std::nullopt : std::optional<std::string>(it->second);
    }

    TemporaryFolder folder;
    std::optional<std::filesystem::path> assetsDir;
    std::unique_ptr<engine::World> world;
    StorageSystem* storage = nullptr;
    std::shared_ptr<engine::ScriptedHttpClient> http;
    TexturesLoader* loader = nullptr;
    std::vector<std::string> lines;
    std::vector<std::string> errors;
    engine::ScopedSubscription listening;
};

}  // namespace trelvik::testing
