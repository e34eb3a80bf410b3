/*
 * Joins a player stub and a document into one file, finishing the stub checks and the document
 * text before it opens the target's replacement.
 */
#include "export/package.h"

#include <optional>

#include "document/document.h"
#include "platform/core/files.h"
#include "platform/core/paths.h"
#include "platform/core/stub_length.h"

namespace exports {

PackageResult PackageCourseware(const model::Engine& e, const std::string& appDir, std::string_view stubName,
                                const std::string& targetPath) {
  std::string stub;
  if (!core::ReadFile(core::JoinPath(appDir, stubName), stub)) return PackageResult::stubUnreadable;
  const std::optional<size_t> image = core::StubLength(stub);
  if (!image) return PackageResult::stubNotElf;
  const std::string document = document::DocumentFileText(e);

  core::FileReplacement file(targetPath);
  if (!file.Opened()) return PackageResult::targetNotCreated;
  // A 900-byte stub file whose image is 700 bytes long gives bytes 0 to 699, so the document
  // starts at offset 700.
  if (!file.Write(std::string_view(stub).substr(0, *image))) return PackageResult::stubNotWritten;
  // Commit runs only once the document is written; either failure gives the same result.
  if (!file.Write(document) || !file.Commit(core::FileReplacement::Mode::program))
    return PackageResult::documentNotWritten;
  return PackageResult::ok;
}

}  // namespace exports
