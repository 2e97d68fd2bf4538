/*
 * Swaps the registry's console writer for one whose sink appends to a mutex-guarded store, and
 * puts the earlier writer back on destruction.
 */
#include "kits/console/ConsoleCapture.h"

#include "kits/KitRegistry.h"

namespace kits {

ConsoleCapture::ConsoleCapture() : previous_(Registry::Console.Installed()) {
    // The sink holds its own share of the store, so a writer still held elsewhere after the
    // capture has ended appends to live memory.
    Registry::Console.Install(
        std::make_shared<ConsoleWriter>([store = store_](ConsoleLevel level, const std::string& text) {
            std::lock_guard lock(store->mutex);
            store->lines.push_back(ConsoleLine{level, text});
        }));
}

ConsoleCapture::~ConsoleCapture() {
    Registry::Console.Install(previous_);
}

std::vector<ConsoleLine> ConsoleCapture::Lines() const {
    std::lock_guard lock(store_->mutex);
    return store_->lines;
}

std::vector<std::string> ConsoleCapture::Texts(ConsoleLevel level) const {
    std::lock_guard lock(store_->mutex);
    std::vector<std::string> texts;
    for (const auto& line : store_->lines)
        if (line.level == level) texts.push_back(line.text);
    return texts;
}

void ConsoleCapture::Clear() {
    std::lock_guard lock(store_->mutex);
    store_->lines.clear();
}

}  // namespace kits
