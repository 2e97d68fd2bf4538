/*
 * Keeps the installed screens in one function-local static, empty at first, which Installed copies
 * and Install replaces.
 */
#include "app/core/IStartupScreens.h"

namespace trelvik {

namespace {
std::shared_ptr<IStartupScreens>& Slot() {
    static std::shared_ptr<IStartupScreens> screens;
    return screens;
}
}  // namespace

std::shared_ptr<IStartupScreens> IStartupScreens::Installed() { return Slot(); }

void IStartupScreens::Install(std::shared_ptr<IStartupScreens> screens) { Slot() = std::move(screens); }

}  // namespace trelvik
