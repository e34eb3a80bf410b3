// TFileListBox: the sorted names (GBK) of the files in a folder that match a mask.
#pragma once
#include <string>

#include "platform/forms/stdctrls.h"

namespace forms {

class TFileListBox : public TListBox {
 public:
  explicit TFileListBox(TComponent* AOwner);

  // Directory: a GBK path. Mask: as MatchesMask takes it ("*.qvc", "*.qv3;*.qvc"). Setting
  // either refills Items.
  const std::string& Directory() const { return directory_; }
  void SetDirectory(const std::string& gbkDir);
  const std::string& Mask() const { return mask_; }
  void SetMask(const std::string& mask);

  // Refills Items with the regular files of Directory that match Mask, sorted by their GBK bytes
  // without regard to ASCII case (GBK orders common characters by their reading), and clears the
  // current item. Names that have no GBK form are left out, since they could not be opened again.
  void Update();
  // The current item's full path (Directory joined with its name), "" when none.
  std::string FileName() const;

 private:
  std::string directory_;
  std::string mask_ = "*.*";
};

// Whether a file name matches a mask: wildcard patterns ("*" any run, "?" one character)
// separated by ";", compared without regard to ASCII case. "*.*" and an empty mask match every name.
bool MatchesMask(const std::string& name, const std::string& mask);

}  // namespace forms
