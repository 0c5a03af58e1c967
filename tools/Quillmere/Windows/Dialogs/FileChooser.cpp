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
/// The name with the chosen filter's extension if it has none. Null if the file that this names exists and
/// may not be replaced.
std::optional<CString> ToTarget(wxFileName path, const wxString& filterExtension, const CString& defaultExtension)
{
    if (!path.HasExt())
    {
        path.SetExt(filterExtension == "*" ? ToWx(defaultExtension) : filterExtension);
        // The dialog has asked only about the name as it was typed.
        if (path.Exists() && !MayReplace(path))
            return std::nullopt;
    }
    return FromWx(path.GetFullPath());
}
} // namespace

std::optional<CString> ShowFileChooser(wxWindow* parent, const cFileRequest& request)
{
    const bool saves = request.m_Mode == cFileRequest::eMode::Save;
    wxFileName initial(ToWx(request.m_InitialPath));
    initial.MakeAbsolute();
    const wxString filter = ToWx(request.m_Filter);
    // An open dialog is not told that the file must exist: that is asked of the name with its default
    // extension, which the dialog itself does not add.
    wxFileDialog dialog(parent, saves ? "Save As" : "Open", initial.GetPath(), initial.GetFullName(), filter,
                        saves ? wxFD_SAVE | wxFD_OVERWRITE_PROMPT : wxFD_OPEN);
    const wxArrayString extensions = GetFilterExtensions(filter);
    if (saves)
        dialog.SetFilterIndex(std::max(extensions.Index(initial.GetExt(), false), 0));
    while (dialog.ShowModal() == wxID_OK)
    {
        wxFileName path(dialog.GetPath());
        if (saves)
            return ToTarget(path, extensions[std::max(dialog.GetFilterIndex(), 0)], request.m_DefaultExtension);
        if (!path.HasExt())
            path.SetExt(ToWx(request.m_DefaultExtension));
        if (path.FileExists())
            return FromWx(path.GetFullPath());
        const CString fault =
            FromWx(path.GetFullPath()) + "\nFile not found. Please verify the correct file name was given.";
        Os::ShowMessageBox({PROGRAM_NAME, fault.Str(), Os::eSeverity::Warning});
    }
    return std::nullopt;
}
