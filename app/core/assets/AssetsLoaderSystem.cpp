#include "app/core/assets/AssetsLoaderSystem.h"

namespace trelvik {

void AssetsLoaderSystem::DownloadGamesImages() {}

void AssetsLoaderSystem::DownloadHyperGameImage() {}

void AssetsLoaderSystem::DownloadPayoutsImages() {}

}  // namespace trelvik
