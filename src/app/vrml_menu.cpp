// 生成VRML文件.
#include "app/main_form.h"

// Gives the main window a binding function whose body is empty.
void TMainForm::BindVrmlCommands() {}
