#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/core/lifecycle/Singleton.h"
#include "engine/events/Event.h"
#include "engine/net/HttpClient.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Texture.h"
#include "engine/vector/VectorGraphics.h"

namespace trelvik {

// Turns image URLs into textures that UI components show. Each URL has one
// shared entry that loads from the disk cache under the data folder, then from
// the images packaged with the app, then from the web. Web downloads go
// through a queue with a bounded number of parallel requests and a fixed
// number of retries; a download that decodes is written to the disk cache,
// and a cached image is downloaded again when the server's "Last-Modified"
// changes. SVG images are rendered to PNG textures.
//
// Entries and textures are shared-owned: a folder released while its
// downloads are on their way drops its entries from the loader, and each
// download still ends and frees its slot.
class TexturesLoader : public Singleton<TexturesLoader> {
public:
    class TextureData {
    public:
        TextureData(std::string link, std::string folderName);

        // The texture, or null.
        const std::shared_ptr<const engine::Texture>& Texture() const { return _texture; }
        // A load or download is under way.
        bool IsLoading() const { return _isLoading; }
        const std::string& FolderName() const { return _folderName; }
        const std::string& Link() const { return _link; }
        // Its folder was released: it loads nothing more.
        bool IsReleased() const { return _released; }

        // Called whenever a texture becomes available (a load, a refresh).
        engine::SubscriptionToken SubscribeOnDownloadCompleted(std::function<void()> callback);
        void UnsubscribeOnDownloadCompleted(engine::SubscriptionToken& token);

    private:
        friend class TexturesLoader;

        void SetTexture(std::shared_ptr<const engine::Texture> texture);
        void FreeDownloadSlot();

        static inline std::shared_ptr<const engine::VectorGraphics::Material> _svgMaterial;
        static inline bool _svgMaterialInitialized = false;

        engine::RequestId _request = 0;
        std::string _link;
        int _currentNumberOfRetries = 0;
        std::function<void()> _onDownloadQueueComplete;
        std::vector<std::uint8_t> _cachedRawData;
        bool _isSvgContent = false;
        std::shared_ptr<const engine::Texture> _texture;
        bool _isLoading = false;
        std::string _folderName;
        engine::Event<> _onDownloadCompleted;
        bool _released = false;
    };

    // ---- designer data
    // How many times a failed download is repeated.
    int _numberOfRetries = 2;
    // Seconds before each repetition.
    float _delayBetweenRetries = 2.0f;
    // Parallel web downloads.
    int _maxConcurrentDownloads = 3;
    // Seconds one image request may take on the wall clock.
    double _requestTimeoutSeconds = 30.0;

    // The size SVG images are rendered at (the longer side).
    static constexpr int kSvgTargetSize = 512;

    // The entry of the URL, made (and loading at once) when there is none. The
    // folder of an existing entry stays as it was.
    std::shared_ptr<TextureData> GetTexture(const std::string& link, const std::string& folderName);
    // Drops the entries of the folder and of the folders under it, and their
    // textures.
    void ReleaseTexturesFromFolder(const std::string& folderName);

    void QueueDownload(const std::shared_ptr<TextureData>& entry);
    void TryStartNextDownload();

    // The transport of the downloads; by default a libcurl client of its own.
    // The loader attaches it to its world.
    void SetHttpClient(std::shared_ptr<engine::HttpClient> client);
    engine::HttpClient* HttpClient() const { return _client.get(); }

    // The cache file name of a URL: the second-to-last and the last segment of
    // the URL split at "/", joined by "_", with a short hash of the whole URL
    // before the extension ("https://h/a/b/c.png" -> "b_c-1a2b3c4d.png"), so two
    // URLs that end alike keep apart. A URL without "/" is its own name.
    static std::string LinkAsFilename(std::string_view link);

    // Forgets the SVG material, so the next SVG looks for the shader again
    // (as a new run of the app does).
    static void ResetSvgRendering();

    int ActiveDownloads() const { return _activeDownloads; }
    std::size_t QueuedDownloads() const { return _downloadQueue.size(); }
    std::size_t EntryCount() const { return _textures.size(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Routine LoadEntry(TexturesLoader* loader, std::shared_ptr<TextureData> entry);
    static engine::Routine CheckForNewerVersion(TexturesLoader* loader, std::shared_ptr<TextureData> entry);
    static engine::Routine Download(TexturesLoader* loader, std::shared_ptr<TextureData> entry);

    // The texture of downloaded bytes (SVG rendered), or null.
    std::shared_ptr<const engine::Texture> DecodeDownload(TextureData& entry, const std::string& contentType,
                                                          const std::vector<std::uint8_t>& bytes);
    static std::shared_ptr<const engine::Texture> RenderSvg(const std::vector<std::uint8_t>& bytes, std::string name);
    void WriteCache(TextureData& entry, const std::string& lastModified);
    engine::HttpRequest ImageRequest(engine::HttpMethod method, const std::string& link) const;

    std::map<std::string, std::shared_ptr<TextureData>> _textures;
    std::deque<std::shared_ptr<TextureData>> _downloadQueue;
    int _activeDownloads = 0;
    std::shared_ptr<engine::HttpClient> _client;
    bool _isPrimary = false;
};

}  // namespace trelvik
