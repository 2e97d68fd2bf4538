#pragma once

// Preference stores of a chosen size for the store benchmarks, and the
// reference: the same bytes written as the store writes them.

#include <filesystem>
#include <string>

#include "engine/prefs/PreferenceStore.h"

namespace benchsupport {

// Fills the store with `keys` entries like the app's (encrypted-looking keys
// and values, some numbers).
void FillStore(engine::PreferenceStore& store, int keys);

// Writes the text to a temporary file beside `file`, fsyncs it, renames it
// over `file` and fsyncs the folder.
void WriteFsyncRename(const std::filesystem::path& file, const std::string& text);

std::string ReadWholeFile(const std::filesystem::path& file);

}  // namespace benchsupport
