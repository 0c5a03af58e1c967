#include "COMMON/System/InfAnalyzer/ItemPlace.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <cmath>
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

void RequireFiniteNumbers(const cIASection& section, const CString& rootName)
{
    const CString holder = section.GetParent() ? "[" + section.GetName() + "]" : rootName;
    for (const cIAItem& item : section.GetItems())
        for (const cIAValue& value : item)
            if (value.IsNumber() && !std::isfinite(value.GetFloat()))
                throw cFileException(ItemFileName(item, section),
                                     ItemLinePrefix(item) +
                                         CStringFormat("%s of %s is no finite number", item.GetName(), holder));
    for (const cIASection& child : section.GetSections())
        RequireFiniteNumbers(child, rootName);
}
