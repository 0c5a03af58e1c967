#include "tools/Common/WxMessageBoxes.h"

#include "COMMON/Platform/Os/MessageBox.h"
#include "tools/Common/WxStrings.h"

#include <wx/msgdlg.h>
#include <wx/window.h>

namespace
{
long IconStyle(Os::eSeverity severity)
{
    switch (severity)
    {
    case Os::eSeverity::Warning:
        return wxICON_WARNING;
    case Os::eSeverity::Error:
        return wxICON_ERROR;
    default:
        return wxICON_INFORMATION;
    }
}

long ButtonStyle(Os::eButtons buttons)
{
    switch (buttons)
    {
    case Os::eButtons::OkCancel:
        return wxOK | wxCANCEL;
    case Os::eButtons::YesNo:
        return wxYES_NO;
    case Os::eButtons::YesNoCancel:
        return wxYES_NO | wxCANCEL;
    default:
        return wxOK;
    }
}

Os::eAnswer Present(const Os::cMessageBoxRequest& request)
{
    wxMessageDialog box(wxGetActiveWindow(), ToWx(request.m_Text), ToWx(request.m_Title),
                        IconStyle(request.m_Severity) | ButtonStyle(request.m_Buttons));
    switch (box.ShowModal())
    {
    case wxID_OK:
        return Os::eAnswer::Ok;
    case wxID_YES:
        return Os::eAnswer::Yes;
    case wxID_NO:
        return Os::eAnswer::No;
    default:
        return Os::SafeAnswer(request.m_Buttons);
    }
}
} // namespace

void InstallWxMessageBoxes()
{
    Os::SetMessageBoxPresenter(Present);
}
