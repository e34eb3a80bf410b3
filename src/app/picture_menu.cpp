// 另存为图片, 复制到外部 and 输出动画.
#include "app/main_form.h"

void TMainForm::BindPictureCommands() {}
