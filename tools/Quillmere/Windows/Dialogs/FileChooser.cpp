#include "tools/Quillmere/Windows/Dialogs/FileChooser.h"

#include "tools/Common/WxStrings.h"

#include <wx/arrstr.h>
#include <wx/filedlg.h>
#include <wx/filename.h>

namespace
{
/// The extension of each filter's first pattern.
wxArrayString GetFilterExtensions(const wxString& filter)
{
    const wxArrayString parts = wxSplit(filter, '|');
    wxArrayString extensions;
    for (size_t pattern = 1; pattern < parts.size(); pattern += 2)
        extensions.push_back(parts[pattern].BeforeFirst(';').AfterLast('.'));
    return extensions;
}

bool MayReplace(const wxFileName& path)
{
    const CString question = FromWx(path.GetFullName()) + " already exists. Do you want to replace it?";
    return Os::ShowMessageBox({PROGRAM_NAME, question.Str(), Os::eSeverity::Warning, Os::eButtons::YesNo}) ==
           Os::eAnswer::Yes;
}
} // namespace

std::optional<CString> ShowFileChooser(wxWindow* parent, const cFileRequest& request)
{
    const bool saves = request.m_Mode == cFileRequest::eMode::Save;
    wxFileName initial(ToWx(request.m_InitialPath));
    initial.MakeAbsolute();
    const wxString filter = ToWx(request.m_Filter);
    wxFileDialog dialog(parent, saves ? "Save As" : "Open", initial.GetPath(), initial.GetFullName(), filter,
                        saves ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    const wxArrayString extensions = GetFilterExtensions(filter);
    if (saves)
        dialog.SetFilterIndex(std::max(extensions.Index(initial.GetExt(), false), 0));
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;

    wxFileName path(dialog.GetPath());
    if (saves && !path.HasExt())
    {
        const wxString& extension = extensions[std::max(dialog.GetFilterIndex(), 0)];
        path.SetExt(extension == "*" ? ToWx(request.m_DefaultExtension) : extension);
        // The dialog has asked only about the name as it was typed.
        if (path.Exists() && !MayReplace(path))
            return std::nullopt;
    }
    return FromWx(path.GetFullPath());
}
