#include "app/core/assets/AssetsLoaderSystem.h"

namespace trelvik {

void AssetsLoaderSystem::DownloadGamesImages() {}

}  // namespace trelvik
