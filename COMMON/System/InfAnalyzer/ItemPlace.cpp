#include "COMMON/System/InfAnalyzer/ItemPlace.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <filesystem>

CString ItemFileName(const cIAItem& item, const cIASection& holder)
{
    const CString& source = item.GetSourceName();
    std::string file = (source.IsEmpty() ? holder.GetFileName() : source).Str();
    std::ranges::replace(file, '\\', '/');
    return CString(std::filesystem::path(file).lexically_normal().generic_string());
}

CString ItemLinePrefix(const cIAItem& item)
{
    return item.GetLine() > 0 ? CStringFormat("line %d: ", item.GetLine()) : CString();
}
