/*
 * Each URL passes through a chain of coroutines that share one entry: GetTexture registers it and
 * starts LoadEntry, which ends early on a cache or packaged hit or else puts the entry in the
 * download queue. A cache hit goes on to CheckForNewerVersion, which may queue the same entry as a
 * refresh. TryStartNextDownload moves queued entries into Download routines while slots remain,
 * and every finished Download gives its slot back, which starts the next one. Releasing a folder
 * only marks its entries, so the routines test that mark again after each wait. The cache file
 * name made from the URL also keys the stored "Last-Modified" times.
 */
#include "app/core/assets/TexturesLoader.h"

#include <cstdio>
#include <utility>

#include "app/core/assets/SvgTextureUtility.h"
#include "app/core/files/LocalFiles.h"
#include "app/core/logging/ChannelLoggers.h"
#include "app/core/storage/StorageSystem.h"
#include "engine/net/CurlHttpClient.h"
#include "engine/net/SendAndWait.h"
#include "engine/scene/World.h"

namespace trelvik {

namespace {

void Log(std::string text, LogSeverity severity = LogSeverity::Info) {
    AssetManagementLogger::Log([text = std::move(text)] { return text; }, severity);
}

// FNV-1a over the whole URL: stable across runs and machines.
std::string ShortHash(std::string_view text) {
    // The unsigned char matters: a signed char would sign-extend bytes above 127 and give another
    // hash on platforms where char is signed. Changing anything here renames every cache file, so
    // existing files, stored times and packaged images would no longer be found.
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    // Eight hex digits and the terminator. The 64-bit hash is folded to 32 bits by XOR of its
    // halves, and short values are padded, so 0x1a2b becomes "00001a2b".
    char hex[9];
    std::snprintf(hex, sizeof hex, "%08x", static_cast<unsigned>((hash >> 32) ^ (hash & 0xFFFFFFFFu)));
    return hex;
}

// The cache file of an entry, relative to the data folder; empty when the
// name cannot be a file of the folder.
std::string CachePath(const std::string& folder, const std::string& name) {
    if (name.empty() || name == "." || name == "..") return {};
    return folder.empty() ? name : folder + "/" + name;
}

// Can be null, so callers test it before they read or write the stored times.
StorageSystem* Storage() { return StorageSystem::Instance(); }

}  // namespace

// ---- TextureData

TexturesLoader::TextureData::TextureData(std::string link, std::string folderName)
    : _link(std::move(link)), _folderName(std::move(folderName)) {}

engine::SubscriptionToken TexturesLoader::TextureData::SubscribeOnDownloadCompleted(std::function<void()> callback) {
    return _onDownloadCompleted.Subscribe(std::move(callback));
}

void TexturesLoader::TextureData::UnsubscribeOnDownloadCompleted(engine::SubscriptionToken& token) {
    _onDownloadCompleted.Unsubscribe(token);
}

void TexturesLoader::TextureData::SetTexture(std::shared_ptr<const engine::Texture> texture) {
    _texture = std::move(texture);
}

// Gives the slot back at most once: the callback is taken out before it runs, so a second call
// finds nothing and cannot lower the active count twice. The local copy also keeps the function
// alive while it starts further downloads.
void TexturesLoader::TextureData::FreeDownloadSlot() {
    if (auto free = std::exchange(_onDownloadQueueComplete, nullptr)) free();
}

// ---- TexturesLoader

void TexturesLoader::Awake() {
    Singleton<TexturesLoader>::Awake();
    // An instance that is not the primary one gets no client here, and the flag stays false so
    // that OnDestroy and SetHttpClient leave the attachment alone.
    if (!IsPrimaryInstance()) return;
    _isPrimary = true;
    // A client given through SetHttpClient before Awake is kept; it was only stored then and is
    // attached here.
    if (!_client) _client = std::make_shared<engine::CurlHttpClient>();
    if (_client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void TexturesLoader::OnDestroy() {
    // The routines hold a plain pointer to the loader, so they are stopped before the client and
    // the containers they use go away.
    StopAllRoutines();
    if (_client && _isPrimary && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    _downloadQueue.clear();
    _textures.clear();
    Singleton<TexturesLoader>::OnDestroy();
}

void TexturesLoader::SetHttpClient(std::shared_ptr<engine::HttpClient> client) {
    // The old client is detached only if this loader's world still holds it; one attached to
    // another world since then is left as it is.
    if (_client && client != _client && _isPrimary && _client->AttachedWorld() == &GetWorld()) _client->Detach();
    _client = std::move(client);
    if (_isPrimary && _client && _client->AttachedWorld() != &GetWorld()) _client->Attach(GetWorld());
}

void TexturesLoader::ResetSvgRendering() {
    // Both fields are reset together: with the flag still true, RenderSvg would skip the lookup
    // and return null for every SVG.
    TextureData::_svgMaterial.reset();
    TextureData::_svgMaterialInitialized = false;
}

std::string TexturesLoader::LinkAsFilename(std::string_view link) {
    const std::size_t last = link.rfind('/');
    const std::string_view lastSegment = last == std::string_view::npos ? link : link.substr(last + 1);
    std::string name;
    if (last != std::string_view::npos) {
        // A slash at index 0 has nothing before it, and last - 1 would wrap around. For "/x.png"
        // the second-to-last segment is empty and the name starts with "_".
        const std::size_t before = last == 0 ? std::string_view::npos : link.rfind('/', last - 1);
        const std::size_t start = before == std::string_view::npos ? 0 : before + 1;
        name = std::string(link.substr(start, last - start)) + "_";
    }
    // The hash goes before the extension of the last segment, when it has one.
    const std::size_t dot = lastSegment.rfind('.');
    // A dot at the start or the end of the segment marks no extension: ".png" and "file." get the
    // hash at their end, while "c.png" becomes "c-" plus the hash plus ".png".
    const bool extension = dot != std::string_view::npos && dot > 0 && dot + 1 < lastSegment.size();
    const std::string hash = "-" + ShortHash(link);
    if (!extension) return name + std::string(lastSegment) + hash;
    return name + std::string(lastSegment.substr(0, dot)) + hash + std::string(lastSegment.substr(dot));
}

std::shared_ptr<TexturesLoader::TextureData> TexturesLoader::GetTexture(const std::string& link,
                                                                       const std::string& folderName) {
    // The link alone is the key. An entry whose download failed is found here too and is not
    // loaded again until its folder has been released and the link is asked for anew.
    if (auto found = _textures.find(link); found != _textures.end()) return found->second;
    auto entry = std::make_shared<TextureData>(link, folderName);
    _textures.emplace(link, entry);
    StartRoutine(LoadEntry(this, entry));
    return entry;
}

void TexturesLoader::ReleaseTexturesFromFolder(const std::string& folderName) {
    // The added slash keeps the prefix test to whole folder names: releasing "shop" also takes
    // "shop/icons" but not "shopping".
    const std::string under = folderName + "/";
    int released = 0;
    for (auto it = _textures.begin(); it != _textures.end();) {
        const std::string& folder = it->second->_folderName;
        if (folder == folderName || folder.rfind(under, 0) == 0) {
            // Routines and the queue may still hold this entry after the erase; the mark tells
            // them to stop. Callers that hold the texture itself keep it alive.
            it->second->_released = true;
            it->second->_texture.reset();
            it = _textures.erase(it);
            ++released;
        } else {
            ++it;
        }
    }
    Log("Released " + std::to_string(released) + " textures from folder [" + folderName + "]");
}

void TexturesLoader::QueueDownload(const std::shared_ptr<TextureData>& entry) {
    _downloadQueue.push_back(entry);
    TryStartNextDownload();
}

void TexturesLoader::TryStartNextDownload() {
    // Starts as many downloads as there are free slots, oldest first. With a limit of 3 and five
    // entries queued, three start and two wait until a slot is freed.
    while (_activeDownloads < _maxConcurrentDownloads && !_downloadQueue.empty()) {
        auto entry = std::move(_downloadQueue.front());
        _downloadQueue.pop_front();
        // An entry released while it waited is dropped without taking a slot, and the loop goes on
        // to the next one.
        if (entry->_released) {
            entry->_isLoading = false;
            continue;
        }
        // The slot is counted and its release callback set before the routine starts, so a
        // download that ends early still finds a callback to run. The callback checks its
        // reference because callers can keep an entry longer than the loader lives.
        ++_activeDownloads;
        auto self = engine::RefTo(this);
        entry->_onDownloadQueueComplete = [self] {
            if (auto* loader = self.Get()) {
                --loader->_activeDownloads;
                loader->TryStartNextDownload();
            }
        };
        StartRoutine(Download(this, std::move(entry)));
    }
}

engine::HttpRequest TexturesLoader::ImageRequest(engine::HttpMethod method, const std::string& link) const {
    // The timeout covers one request, so each retry gets the full time again.
    engine::HttpRequest request(method, link);
    request.SetTimeout(_requestTimeoutSeconds);
    return request;
}

// The entry is taken by value: the coroutine frame then owns a share of it, and it survives
// removal from the map while the routine waits.
engine::Routine TexturesLoader::LoadEntry(TexturesLoader* loader, std::shared_ptr<TextureData> entry) {
    const std::string name = LinkAsFilename(entry->_link);
    const std::string path = CachePath(entry->_folderName, name);
    if (path.empty()) {
        Log("Refused the cache file name [" + name + "] of [" + entry->_link + "]", LogSeverity::Error);
        co_return;
    }

    // 1. The disk cache.
    entry->_isLoading = true;
    std::vector<std::uint8_t> bytes;
    bool cached = false;
    try {
        // A read that fails or throws counts as a cache miss, and the load goes on with the
        // packaged images.
        cached = LocalFiles::FileExists(path) && LocalFiles::TryLoad(path, bytes);
    } catch (const std::exception& e) {
        Log("Cannot read the cache file [" + path + "]: " + e.what(), LogSeverity::Error);
    }
    if (cached) {
        // The frame of delay lets the caller of GetTexture subscribe before the event is raised.
        // The folder can be released in that time, hence the check after it.
        co_await engine::NextFrame();
        if (entry->_released) {
            entry->_isLoading = false;
            co_return;
        }
        if (auto texture = engine::Texture::LoadImage(name, bytes)) {
            // The texture and the flag are set before the event, so subscribers already see the
            // new image and IsLoading() as false.
            entry->SetTexture(std::move(texture));
            entry->_isLoading = false;
            entry->_onDownloadCompleted.Raise();
            Log("Loaded [" + entry->_link + "] from cache");
            // 2. A newer version on the server.
            co_await CheckForNewerVersion(loader, entry);
            co_return;
        }
        Log("The cache file [" + path + "] is not an image; loading [" + entry->_link + "] again", LogSeverity::Warning);
    }
    entry->_isLoading = false;

    // 3. The images packaged with the app.
    entry->_isLoading = true;
    const std::string packaged = entry->_folderName + "/" + name;
    const auto& assets = loader->GetWorld().GetAssets();
    if (assets.IsAvailable() && assets.Exists(packaged)) {
        if (auto text = assets.LoadText(packaged)) {
            const std::vector<std::uint8_t> packagedBytes(text->begin(), text->end());
            if (auto texture = engine::Texture::LoadImage(name, packagedBytes)) {
                entry->SetTexture(std::move(texture));
                Log("Loaded [" + (assets.Root() / packaged).string() + "] from streaming assets");
            }
        }
    }
    entry->_isLoading = false;
    // A packaged image ends the load here: it is not written to the disk cache and the server is
    // not asked for a newer one.
    if (entry->_texture) {
        entry->_onDownloadCompleted.Raise();
        co_return;
    }

    // 4. The web.
    entry->_isLoading = true;
    loader->QueueDownload(entry);
}

engine::Routine TexturesLoader::CheckForNewerVersion(TexturesLoader* loader, std::shared_ptr<TextureData> entry) {
    auto answer = std::make_shared<engine::HttpResponse>();
    // The HEAD request runs outside the queue and takes no download slot. If it fails, the cached
    // image stays in use.
    co_await engine::SendAndWait(loader->_client.get(), loader->ImageRequest(engine::HttpMethod::Head, entry->_link),
                                 answer);
    if (entry->_released || !answer->IsSuccess()) co_return;
    const std::string lastModified = answer->Header("Last-Modified");
    // Without the header there is nothing to compare: the cached file stays.
    if (lastModified.empty()) co_return;
    auto* storage = Storage();
    const std::string name = LinkAsFilename(entry->_link);
    if (storage) {
        const auto& stored = storage->storedImagesLastModifiedTimes.Value().dict;
        // The times are compared as plain text, not by age, so any difference leads to a download.
        // So does a missing record.
        if (auto it = stored.find(name); it != stored.end() && it->second == lastModified) co_return;
    }
    // The cached texture stays visible during the refresh, so an entry can be loading and have a
    // texture at once. If the refresh fails, that texture remains.
    entry->_isLoading = true;
    loader->QueueDownload(entry);
}

engine::Routine TexturesLoader::Download(TexturesLoader* loader, std::shared_ptr<TextureData> entry) {
    // One pass is one attempt, and the slot stays taken through the waits between them. With 2
    // retries and a delay of 2 seconds, a failing link is requested three times with two waits, 4
    // seconds in total, before the loop ends.
    while (true) {
        auto answer = std::make_shared<engine::HttpResponse>();
        co_await engine::SendAndWait(loader->_client.get(), loader->ImageRequest(engine::HttpMethod::Get, entry->_link),
                                     answer);
        if (entry->_released) break;
        if (answer->IsSuccess()) {
            const std::string contentType = answer->ContentType();
            // Decoding is put off by a frame, in which the folder may be released, so the mark is
            // tested again.
            co_await engine::NextFrame();
            if (entry->_released) break;
            if (auto texture = loader->DecodeDownload(*entry, contentType, answer->body)) {
                entry->SetTexture(std::move(texture));
                entry->_isLoading = false;
                entry->_onDownloadCompleted.Raise();
                // Subscribers are told before the file is written, and the slot is freed only
                // after the write.
                loader->WriteCache(*entry, answer->Header("Last-Modified"));
                entry->FreeDownloadSlot();
                Log("Loaded [" + entry->_link + "] from web");
                co_return;
            }
            // An answer that is no image (an error page, say) is never cached.
            if (!entry->_isSvgContent)
                Log("Failed to load [" + entry->_link + "] error: [the answer is not a PNG, JPEG or SVG image (" +
                        (contentType.empty() ? std::string("no content type") : contentType) + ")]",
                    LogSeverity::Error);
        } else {
            Log("Failed to load [" + entry->_link + "] error: [" + answer->errorText + "]", LogSeverity::Error);
        }
        if (entry->_currentNumberOfRetries >= loader->_numberOfRetries) break;
        ++entry->_currentNumberOfRetries;
        co_await engine::WaitSeconds(loader->_delayBetweenRetries);
        if (entry->_released) break;
    }
    // Failed and released entries end here. No event is raised, so IsLoading() turning false
    // without a new texture is the sign of a failure.
    entry->_isLoading = false;
    entry->_cachedRawData.clear();
    entry->FreeDownloadSlot();
}

std::shared_ptr<const engine::Texture> TexturesLoader::DecodeDownload(TextureData& entry, const std::string& contentType,
                                                                       const std::vector<std::uint8_t>& bytes) {
    const std::string name = LinkAsFilename(entry._link);
    // The result is kept in the entry because Download and WriteCache depend on it later.
    entry._isSvgContent = SvgTextureUtility::IsSvgContent(contentType, bytes);
    std::shared_ptr<const engine::Texture> texture =
        entry._isSvgContent ? RenderSvg(bytes, name) : engine::Texture::LoadImage(name, bytes);
    // Raster bytes are kept as received so the cache file equals the download. For an SVG the
    // rendered texture is encoded instead.
    if (texture && !entry._isSvgContent) entry._cachedRawData = bytes;
    return texture;
}

std::shared_ptr<const engine::Texture> TexturesLoader::RenderSvg(const std::vector<std::uint8_t>& bytes, std::string name) {
    using engine::VectorGraphics;
    if (!TextureData::_svgMaterialInitialized) {
        // Set before the lookup, so a missing shader is searched for and logged once; later SVGs
        // return null right away.
        TextureData::_svgMaterialInitialized = true;
        if (auto shader = VectorGraphics::FindShader(VectorGraphics::kGradientShader)) {
            TextureData::_svgMaterial = std::make_shared<const VectorGraphics::Material>(VectorGraphics::Material{shader});
        } else {
            Log("Shader 'Unlit/VectorGradient' not found — SVG rendering unavailable", LogSeverity::Error);
        }
    }
    if (!TextureData::_svgMaterial) return nullptr;
    // Text that makes the SVG parser throw gives null, which Download treats like any other answer
    // that does not decode: it tries again while retries remain.
    try {
        const std::string text(bytes.begin(), bytes.end());
        const auto size = SvgTextureUtility::RenderSize(SvgTextureUtility::ParseSvgDimensions(text), kSvgTargetSize);
        const auto scene = VectorGraphics::ImportSvg(text);
        const VectorGraphics::TessellationOptions options{2.0f, 0.5f, 0.1f, 0.01f};
        auto sprite = VectorGraphics::BuildSprite(VectorGraphics::TessellateScene(scene, options), 1.0f, 128);
        if (!sprite) {
            Log("Failed to build SVG sprite", LogSeverity::Error);
            return nullptr;
        }
        return VectorGraphics::RenderSpriteToTexture(*sprite, std::move(name), size.width, size.height,
                                                     *TextureData::_svgMaterial, 1);
    } catch (const std::exception& e) {
        Log(std::string("Failed to render SVG: ") + e.what(), LogSeverity::Error);
        return nullptr;
    }
}

void TexturesLoader::WriteCache(TextureData& entry, const std::string& lastModified) {
    const std::string name = LinkAsFilename(entry._link);
    const std::string path = CachePath(entry._folderName, name);
    // An SVG is cached as PNG under its original file name, so the next load needs no SVG
    // rendering. A subscriber may have released the folder during the event; an SVG entry then has
    // no texture to encode, the bytes are empty and nothing is written.
    std::vector<std::uint8_t> bytes = entry._isSvgContent && entry._texture ? entry._texture->EncodeToPNG()
                                                                          : std::move(entry._cachedRawData);
    entry._cachedRawData.clear();
    if (path.empty() || bytes.empty()) return;
    bool saved = false;
    try {
        if (!entry._folderName.empty()) LocalFiles::RecreateDir(entry._folderName);
        saved = LocalFiles::TrySave(path, bytes);
    } catch (const std::exception& e) {
        Log("Cannot write the cache file [" + path + "]: " + e.what(), LogSeverity::Error);
    }
    // The time stamp goes with the file it describes: only once the file is there.
    if (!saved || lastModified.empty()) return;
    if (auto* storage = Storage()) {
        // The whole value is copied, changed and set again, so the change goes through SetValue.
        // The key is the same name that CheckForNewerVersion looks up.
        auto times = storage->storedImagesLastModifiedTimes.Value();
        times.dict[name] = lastModified;
        storage->storedImagesLastModifiedTimes.SetValue(std::move(times));
    }
}

}  // namespace trelvik
