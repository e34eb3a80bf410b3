// The dialog "VRML设置" that 生成VRML文件 shows before it writes: how transparent the planes that
// are not filled and the solids (spheres, cones, cylinders, frustums) are, in per cent. Made once at
// start-up; the bars keep their positions from one export to the next (50 at first).
#pragma once
#include <cstdint>

#include "view/property_dialogs.h"

class TVRMLSetForm : public TPropertyDialog {
 public:
  explicit TVRMLSetForm(forms::TComponent* AOwner);

  forms::TLabel* Label1;          // 透明面透明度:
  forms::TScrollBar* ScrollBar1;  // planes that are not filled, 0 .. 100
  forms::TLabel* Label2;          // 旋转体透明度:
  forms::TScrollBar* ScrollBar2;  // spheres and solids of revolution, 0 .. 100

  // 1 only when 确定 closed the dialog; 取消 and the close box leave 0 (the property dialogs' flag).
  uint8_t& accepted = confirmed;

  // A bar moved: its hint shows the position in per cent.
  void ScrollBar1Change(forms::TObject* Sender);
  void ScrollBar2Change(forms::TObject* Sender);
};
