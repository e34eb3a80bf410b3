// Drawing plug-ins: 保存为作图插件 and 作图插件.
#include "app/main_form.h"

void TMainForm::BindPluginCommands() {}
