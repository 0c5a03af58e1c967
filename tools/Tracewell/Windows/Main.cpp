#include "tools/Tracewell/Windows/DebuggerApp.h"

wxIMPLEMENT_APP(cDebuggerApp);
