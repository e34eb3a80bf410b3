// Everything of the forms layer in one include.
#pragma once
#include "platform/forms/application.h"
#include "platform/forms/component.h"
#include "platform/forms/dialogs.h"
#include "platform/forms/extctrls.h"
#include "platform/forms/filectrl.h"
#include "platform/forms/form.h"
#include "platform/forms/grids.h"
#include "platform/forms/host.h"
#include "platform/forms/menus.h"
#include "platform/forms/stdctrls.h"
#include "platform/forms/types.h"
