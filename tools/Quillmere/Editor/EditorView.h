#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/MessageBox.h"

#include <optional>
#include <vector>

class cKeyFrameEditor;

constexpr const char* PROGRAM_NAME = "Quillmere";

struct cFileRequest
{
    enum class eMode
    {
        Open, ///< The file must exist.
        Save  ///< Asks before it replaces one.
    };

    eMode m_Mode;
    CString m_Filter; ///< Descriptions and patterns by turns, parted by '|'.
    CString m_DefaultExtension;
    CString m_InitialPath;
};

/// A new element's tag and text, or a new attribute's name and value.
struct cNewElement
{
    CString m_Type;
    CString m_Description;
};

struct cMinMax
{
    float m_Minimum = 0;
    float m_Maximum = 0;
};

/// What the editor's commands need of its windows. A question gives nothing if the author cancels it.
class cEditorView
{
public:
    /// Brings the windows up to date with the workspace.
    virtual void ShowWorkspace() = 0;

    virtual Os::eAnswer ShowMessage(const Os::cMessageBoxRequest& request) = 0;
    virtual std::optional<CString> ChooseFile(const cFileRequest& request) = 0;
    virtual std::optional<cNewElement> AskNewElement(const std::vector<CString>& offeredTypes) = 0;
    virtual std::optional<CString> AskValue(const CString& name, const CString& value) = 0;
    virtual std::optional<CString> AskDescription(const CString& tag, const CString& text) = 0;
    virtual std::optional<cMinMax> AskValueRange(cMinMax range) = 0;
    virtual std::optional<cMinMax> AskTimeRange(cMinMax range) = 0;

    /// Lets the author edit the keys, and returns when that is done.
    virtual void EditTrack(cKeyFrameEditor& editor) = 0;

    void Tell(const CString& text, Os::eSeverity severity = Os::eSeverity::Warning)
    {
        ShowMessage({PROGRAM_NAME, text.Str(), severity});
    }

    bool Confirm(const CString& question)
    {
        return ShowMessage({PROGRAM_NAME, question.Str(), Os::eSeverity::Warning, Os::eButtons::YesNo}) ==
               Os::eAnswer::Yes;
    }

protected:
    ~cEditorView() = default;
};
