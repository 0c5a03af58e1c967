#include "tools/Common/WxMessageBoxes.h"
#include "tools/Common/WxStrings.h"
#include "tools/Quillmere/Windows/QuillmereDlg.h"

#include <wx/app.h>

/// `Quillmere [document]`
class CQuillmereApp : public wxApp
{
    bool OnInit() override
    {
        InstallWxMessageBoxes();
        auto* window = new CQuillmereDlg;
        window->Maximize();
        window->Show();
        window->Start(argc > 1 ? FromWx(argv[1]) : CString());
        return true;
    }
};

wxIMPLEMENT_APP(CQuillmereApp);
