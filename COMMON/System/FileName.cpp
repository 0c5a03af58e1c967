#include "COMMON/System/FileName.h"

#include "COMMON/Datatypes/StringHelper.h"

void cFileName::Set(const CString& path)
{
    CString fullPath = path;
    fullPath.MakeLower();
    fullPath.Replace('/', '\\');

    int separator = fullPath.ReverseFind('\\');
    if (separator < 0)
        separator = fullPath.Find(':');
    m_Directory = fullPath.Left(separator + 1);
    m_FileName = fullPath.Mid(separator + 1);
}

CString cFileName::GetName() const
{
    return m_FileName.Left(m_FileName.ReverseFind('.'));
}

CString cFileName::GetExtension() const
{
    const int dot = m_FileName.ReverseFind('.');
    return dot < 0 ? CString() : m_FileName.Mid(dot + 1);
}

CString MakePathKey(std::string_view path)
{
    CString key = StringToLower(path);
    key.Replace('\\', '/');
    return key;
}

bool IsPlainFileName(std::string_view name)
{
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

bool IsPathBelowFolder(std::string_view path)
{
    return !path.starts_with('/') && !path.starts_with('\\') && path.find(':') == std::string_view::npos &&
           path.find("..") == std::string_view::npos;
}
