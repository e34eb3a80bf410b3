// 编辑 > 自动按钮.
#include "app/main_form.h"

using namespace forms;

void TMainForm::BindAutoButtonCommands() {}
