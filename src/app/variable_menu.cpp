// 变量编辑器 and 计算.
#include "app/main_form.h"
#include "app/variable_forms.h"

using namespace forms;

void TMainForm::BindVariableCommands() {}
