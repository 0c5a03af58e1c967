#include "COMMON/System/TypeNames.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

std::set<CString> ReadTypeNames(const std::filesystem::path& typeFolder)
{
    std::set<CString> names;
    std::error_code error;
    for (const std::filesystem::directory_entry& entry : std::filesystem::directory_iterator(typeFolder, error))
    {
        if (!entry.is_regular_file(error) || !StringEqualsNoCase(entry.path().extension().string(), ".inf"))
            continue;
        try
        {
            const cInfAnalyzer file(CString(entry.path().string()));
            const cIASection& root = file.GetRootSection();
            if (root.GetSectionCount() > 0)
                if (const CString name = root.GetSectionAt(0).GetString("TypeName"); !name.IsEmpty())
                    names.insert(StringToLower(name));
        }
        catch (const std::exception&)
        {
            // The game refuses such a type where it is made; here it only names none.
        }
    }
    return names;
}
