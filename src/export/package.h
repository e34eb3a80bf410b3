// A packaged courseware (生成可执行文件, 生成OpenGL动画): a player stub's ELF image followed directly
// by the courseware document as the editor saves it, with nothing between or after them. The stub
// finds the document at its own length (core::StubLength), so only the stub's image is copied: a
// stub file that itself carries an appended document contributes its image alone.
#pragma once
#include <string>
#include <string_view>

#include "model/engine.h"

namespace exports {

// The player stubs in the program folder.
inline constexpr char kPlayerStub[] = "tavo3d.kel";    // the stand-alone player
inline constexpr char kGlPlayerStub[] = "tavo3d.fan";  // the OpenGL animation player

enum class PackageResult {
  ok,
  stubUnreadable,      // the stub is missing from the program folder or cannot be read
  stubNotElf,          // the stub file holds no ELF image
  targetNotCreated,    // no file can be created in the target's folder (missing, not writable)
  stubNotWritten,      // writing the stub's image failed
  documentNotWritten,  // writing the document or putting the file in the target's place failed
};

// Writes the stub `stubName` of the program folder `appDir`, followed by the document of `e`
// (document::DocumentFileText: every line, the description line last, each ending in CR LF), to
// `targetPath`. The file is built under a temporary name in the target's folder and renamed over
// the target only when complete, executable (0777 less the umask); on any failure the target
// stays as it was and no temporary file is left. Reads the engine only.
PackageResult PackageCourseware(const model::Engine& e, const std::string& appDir, std::string_view stubName,
                                const std::string& targetPath);

}  // namespace exports
