#include "COMMON/Datatypes/Exception.h"

#include "COMMON/Platform/Os/MessageBox.h"

cException::cException(CString text, CString type) : m_Text(std::move(text)), m_Type(std::move(type)) {}

void cException::ShowMessageBox(std::string_view caption) const
{
    Os::ShowMessageBox({.m_Title = std::string(caption), .m_Text = m_Text.Str()});
}

namespace
{
/// Data may name a file with either slash; the user is shown this platform's form, which a shell takes.
CString InPlatformForm(CString fileName)
{
    fileName.Replace('\\', '/');
    return fileName;
}
} // namespace

cFileException::cFileException(const CString& fileName, const CString& detail)
    : cException("File Error: " + InPlatformForm(fileName) + "\nDetail: " + detail, "FileException"),
      m_FileName(InPlatformForm(fileName)),
      m_Detail(detail)
{
}

cItemNotFoundException::cItemNotFoundException(const CString& key)
    : cException("Item '" + key + "' not found int HashMap", "")
{
}

cKeyNotFoundException::cKeyNotFoundException(const CString& ordinal)
    : cException("Key '" + ordinal + "' not found int HashMap", "")
{
}
