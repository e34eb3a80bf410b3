// Whole-file reading and writing on GBK paths.
#pragma once
#include <string>

namespace core {

bool FileExists(const std::string& gbkPath);
bool DirectoryExists(const std::string& gbkPath);

// Reads the whole file into `bytes`; false (bytes untouched) when it cannot be read.
bool ReadFile(const std::string& gbkPath, std::string& bytes);

// Writes `bytes` to a temporary file beside the target and renames it over the target, so the
// target is either the old file or the whole new one. False when anything fails (no temporary
// file is left behind).
bool WriteFileReplacing(const std::string& gbkPath, const std::string& bytes);

// A private folder for this user's temporary files (mode 0700), created on first use with an
// unpredictable name; "" when it cannot be made.
const std::string& PrivateTempDir();

}  // namespace core
