#include "tools/Paramscope/Windows/ParamscopeApp.h"

wxIMPLEMENT_APP(CParamscopeApp);
