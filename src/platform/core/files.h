// Whole-file reading and writing on GBK paths.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace core {

bool FileExists(const std::string& gbkPath);
bool DirectoryExists(const std::string& gbkPath);

// Creates the folder (its parent must exist); true when the folder exists afterwards.
bool CreateFolder(const std::string& gbkPath);
// Deletes the file; false when it cannot be deleted.
bool RemoveFile(const std::string& gbkPath);

// Reads the whole file into `bytes`, or its first `limit` bytes when it holds more (so that a huge
// file, or an endless one such as a device, costs no more than the caller can use); false (bytes
// untouched) when it cannot be read.
bool ReadFile(const std::string& gbkPath, std::string& bytes, size_t limit = SIZE_MAX);

// A file built under a temporary name beside its target and renamed over the target only once it
// is complete and flushed to the disk, so the target is either the old file or the whole new one,
// also after a power cut. The temporary file is created exclusively in the target's folder (never
// in the program folder); a replacement that fails or is not committed removes it and leaves the
// target as it was. Every file the programs save (documents, plug-ins, packages, pictures, the
// registry, usedfile.kel, the installer's copies) is written through it.
class FileReplacement {
 public:
  // The permissions the new file gets: `document` keeps an existing target's mode and gives a new
  // file the usual mode of a user's document (0666 less the umask); `program` makes the file
  // executable (0777 less the umask) whatever the old target's mode was.
  enum class Mode { document, program };

  explicit FileReplacement(const std::string& gbkPath);
  ~FileReplacement();
  FileReplacement(const FileReplacement&) = delete;
  FileReplacement& operator=(const FileReplacement&) = delete;

  // Whether the temporary file could be created (false when the target's folder is missing or
  // not writable).
  bool Opened() const { return fd_ >= 0; }
  // Appends `bytes`; false when the file is not open or the write fails, and every later call
  // fails too.
  bool Write(std::string_view bytes);
  // Sets the mode, flushes the file to the disk, closes and renames it over the target, then
  // flushes the folder so that the rename is on the disk too. False when anything failed before or
  // fails now: up to the rename the target is untouched and no temporary file is left; when only
  // the folder's flush fails, the target already holds the new file but the save is not known to
  // be on the disk, and counts as failed.
  bool Commit(Mode mode = Mode::document);

  // For tests: the call that flushes a file or a folder to the disk (fsync when nullptr, as at
  // start); it returns 0 on success, as fsync does.
  using SyncCall = int (*)(int fd);
  static void SetSyncForTesting(SyncCall sync);

 private:
  void Discard();

  std::string target_;  // native paths
  std::string temp_;
  int fd_ = -1;
};

// Writes `bytes` through a FileReplacement: the target is either the old file or the whole new
// one. False when anything fails (no temporary file is left behind).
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

// What a courseware's program may open (its 打开 statement; shared by every player). An address
// beginning with "http:", "https:" or "mailto:" is returned unchanged. Any other name is a path
// ("\" read as "/") relative to the folder of the document at `documentPath`; it is returned,
// resolved to an absolute path, only when it names an existing regular file that lies inside that
// folder once ".." parts and symbolic links are resolved, and that is not a program: no execute
// bit, and no launcher, script, installer or Windows program by its extension (.desktop, .sh, .py,
// .exe, .bat, .cmd, .com, .msi, .lnk, .jar, .AppImage, in any case). "" refuses; an untitled
// document (`documentPath` "") opens no file.
// The files it allows are then judged by their content (filetypes::IsOpenableDocument).
std::string CheckedOpenTarget(std::string_view name, std::string_view documentPath);

// An address that 打开 hands on unchanged: it begins with "http:", "https:" or "mailto:".
bool IsOpenAddress(std::string_view name);

}  // namespace core
