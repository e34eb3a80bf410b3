// 度量 and the two attribute commands of the 程序 menu.
#include "app/main_form.h"
#include "app/measure_forms.h"

using namespace forms;

void TMainForm::BindMeasureCommands() {}
