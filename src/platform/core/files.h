// Whole-file reading and writing on GBK paths.
#pragma once
#include <string>

namespace core {

bool FileExists(const std::string& gbkPath);
bool DirectoryExists(const std::string& gbkPath);

// Creates the folder (its parent must exist); true when the folder exists afterwards.
bool CreateFolder(const std::string& gbkPath);
// Deletes the file; false when it cannot be deleted.
bool RemoveFile(const std::string& gbkPath);

// Reads the whole file into `bytes`; false (bytes untouched) when it cannot be read.
bool ReadFile(const std::string& gbkPath, std::string& bytes);

// Writes `bytes` to a temporary file beside the target and renames it over the target, so the
// target is either the old file or the whole new one. False when anything fails (no temporary
// file is left behind).
bool WriteFileReplacing(const std::string& gbkPath, const std::string& bytes);

// Files the programs keep beside themselves (the recent-files list, recorded frames, point files):
// they live in the program folder `appDir` while a file can be created there, and otherwise in the
// per-user data folder ($XDG_DATA_HOME/Tavo3d, by default ~/.local/share/Tavo3d). `name` is a
// file or folder name, or a relative path, inside that folder.
// - KeptFileToWrite gives the path to write, creating the per-user folder (mode 0700) when that is
//   the place; "" when neither place can hold it.
// - KeptFileToRead gives the path to read: the program folder's while it is writable; otherwise the
//   per-user copy when there is one, else the program folder's (what was shipped there).
std::string KeptFileToWrite(const std::string& appDir, const std::string& name);
std::string KeptFileToRead(const std::string& appDir, const std::string& name);
// The per-user data folder ("" when neither XDG_DATA_HOME nor HOME names an absolute folder).
std::string UserDataDir();

// A private folder for this user's temporary files (mode 0700), created on first use with an
// unpredictable name; "" when it cannot be made.
const std::string& PrivateTempDir();

}  // namespace core
