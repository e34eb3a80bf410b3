// Paths inside the programs are GBK texts joined with "/"; the file system sees UTF-8 names.
// Nothing else builds a path.
#pragma once
#include <string>
#include <string_view>

namespace core {

// a + "/" + b, with exactly one "/" between them; an empty side gives the other.
std::string JoinPath(std::string_view a, std::string_view b);

// The folder part with its trailing "/" ("" when there is none), the name part, the extension
// with its dot ("" when none), and the path with its extension replaced (ext given with its dot).
std::string ExtractFilePath(std::string_view path);
std::string ExtractFileName(std::string_view path);
std::string ExtractFileExt(std::string_view path);
std::string ChangeFileExt(std::string_view path, std::string_view ext);

// The path made absolute against the process's current folder, with "." and ".." parts resolved
// by name (symbolic links are left as they are); an empty path stays empty.
std::string AbsolutePath(std::string_view gbkPath);

// GBK path <-> the UTF-8 file name the file system uses.
std::string ToNativePath(std::string_view gbkPath);
std::string FromNativePath(std::string_view nativePath);

// The program folder (GBK, no trailing "/"): the folder of the running executable, unless a
// program or a test has set another.
const std::string& AppDir();
void SetAppDir(std::string gbkDir);

}  // namespace core
