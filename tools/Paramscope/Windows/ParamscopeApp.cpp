#include "tools/Paramscope/Windows/ParamscopeApp.h"

#include "tools/Common/WxMessageBoxes.h"
#include "tools/Common/WxStrings.h"
#include "tools/Paramscope/Texts.h"
#include "tools/Paramscope/Windows/MainFrame.h"

bool CParamscopeApp::OnInit()
{
    SetAppName(Texts::TITLE);
    InstallWxMessageBoxes();

    auto* frame = new CMainFrame;
    frame->Maximize();
    frame->Show();
    if (argc > 1)
        frame->CallAfter([frame, file = FromWx(argv[1])] { frame->OpenFile(file.Str()); });
    return true;
}
