#pragma once

#include "COMMON/Nomfc/CString.h"
#include "COMMON/Platform/Os/MessageBox.h"

#include <filesystem>

/// Knows which file the text pane shows and Save writes. The text itself lives in the pane.
class CParamscopeDoc
{
public:
    /// Empty if there is none; Save then asks for one.
    const std::filesystem::path& GetCurrentFile() const { return m_CurrentFile; }
    void SetCurrentFile(const std::filesystem::path& file) { m_CurrentFile = file; }
    void ForgetCurrentFile() { m_CurrentFile.clear(); }

    /// Makes a binary file current and returns its text. Whatever is wrong with it is told in message
    /// boxes; a file that cannot be read gives no text and leaves no file current.
    CString ShowParamFile(const std::filesystem::path& file);

private:
    std::filesystem::path m_CurrentFile;
};

/// Whether the file holds a parameter file's binary form; if not, the user is told so with the file's name.
bool IsShowableParamFile(const std::filesystem::path& file);

/// A message box under the program's title.
Os::eAnswer TellUser(const CString& text, Os::eButtons buttons = Os::eButtons::Ok);
