#pragma once
// Whole-file writes that a crash or power cut cannot tear: readers see the old file or the new one.

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Writes `data` to "<path>.tmp" in the same folder, syncs it, renames it over `path` and syncs the
// folder. On failure the old file is untouched, the temporary is removed and `error` says why.
bool writeFileAtomically(const std::filesystem::path& path, std::string_view data, std::string& error);

enum class ReadResult { ok, missing, failed };
ReadResult readWholeFile(const std::filesystem::path& path, std::string& data, std::string& error);

} // namespace engine
