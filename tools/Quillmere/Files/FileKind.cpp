#include "tools/Quillmere/Files/FileKind.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/FileName.h"

eFileKind GetFileKind(const CString& path)
{
    constexpr std::pair<std::string_view, eFileKind> KINDS[] = {{"scp", eFileKind::Script},
                                                                {"scz", eFileKind::CompressedScript},
                                                                {"xml", eFileKind::Xml},
                                                                {"inf", eFileKind::ParameterFile}};
    const CString extension = cFileName(path).GetExtension();
    for (const auto& [name, kind] : KINDS)
    {
        if (extension == name)
            return kind;
    }
    return eFileKind::Other;
}

CString GetDirectoryOf(const CString& path)
{
    return path.Left(path.GetLength() - StringGetFileName(path).GetLength());
}
