#include "tools/Tracewell/Windows/DebuggerApp.h"

#include "COMMON/Datatypes/Exception.h"
#include "tools/Common/WxMessageBoxes.h"
#include "tools/Tracewell/Windows/DebuggerFrame.h"
#include "tools/Tracewell/Windows/ReportError.h"

bool cDebuggerApp::OnInit()
try
{
    InstallWxMessageBoxes();
    cGameLink link;
    if (!link.IsListening())
        throw cException("Tracewell is already running.");
    (new cDebuggerFrame(std::move(link)))->Show();
    return true;
}
catch (const std::exception& error)
{
    ReportError(error.what());
    return false;
}
