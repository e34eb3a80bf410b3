// 作图 > 描点: free points at typed coordinates.
#include "app/main_form.h"

void TMainForm::BindPlotCommands() {}
