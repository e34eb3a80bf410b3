#include "formula/metafile.h"
