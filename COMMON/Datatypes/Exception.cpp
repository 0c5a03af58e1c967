#include "COMMON/Datatypes/Exception.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/MessageBox.h"

cException::cException(CString text, CString type) : m_Text(std::move(text)), m_Type(std::move(type)) {}

void cException::ShowMessageBox(std::string_view caption) const
{
    Os::ShowMessageBox({.m_Title = std::string(caption), .m_Text = m_Text.Str()});
}

cFileException::cFileException(const CString& fileName, const CString& detail)
    : cException("File Error: " + WithForwardSlashes(fileName) + "\nDetail: " + detail, "FileException"),
      m_FileName(WithForwardSlashes(fileName)),
      m_Detail(detail)
{
}

CString CauseOf(const cException& error)
{
    const auto* fileError = dynamic_cast<const cFileException*>(&error);
    return fileError ? fileError->GetFileName() + ": " + fileError->GetDetail() : error.GetText();
}

cItemNotFoundException::cItemNotFoundException(const CString& key)
    : cException("Item '" + key + "' not found int HashMap", "")
{
}

cKeyNotFoundException::cKeyNotFoundException(const CString& ordinal)
    : cException("Key '" + ordinal + "' not found int HashMap", "")
{
}
