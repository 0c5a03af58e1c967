#include "COMMON/System/InfAnalyzer/ItemPlace.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Platform/Os/PathResolver.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <cmath>
#include <filesystem>

CString ShownFileName(const CString& name)
{
    return CString(std::filesystem::path(WithForwardSlashes(name).Str()).lexically_normal().generic_string());
}

CString ShownFileNameOnDisk(const CString& name, const std::filesystem::path& folder)
{
    const CString shown = ShownFileName(name);
    const std::filesystem::path relative(shown.Str());
    if (shown.IsEmpty() || relative.is_absolute())
        return shown;
    const std::filesystem::path onDisk = folder.empty()
                                             ? Os::ResolvePath(shown.View())
                                             : Os::ResolvePath((folder / relative).native()).lexically_relative(folder);
    // A received level is served from elsewhere: its name as given is the one to tell.
    if (onDisk.empty() || onDisk.is_absolute() || (!folder.empty() && *onDisk.begin() == ".."))
        return shown;
    return CString(onDisk.generic_string());
}

namespace
{
/// A tree read from no file is named so, for a message that must name something.
CString FileOrUnnamed(const CString& name)
{
    return name.IsEmpty() ? CString("a parameter file") : ShownFileName(name);
}
} // namespace

CString ItemFileName(const cIAItem& item, const cIASection& holder)
{
    const CString& source = item.GetSourceName();
    return ShownFileName(source.IsEmpty() ? holder.GetFileName() : source);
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

CString ItemPlace(const cIAItem& item, const cIASection* holder)
{
    const CString& source = item.GetSourceName();
    const CString file = FileOrUnnamed(source.IsEmpty() && holder ? holder->GetFileName() : source);
    const CString line = item.GetLine() > 0 ? CStringFormat(", line %d", item.GetLine()) : CString();
    return file + line + ", the item " + item.GetName();
}

CString SectionPlace(const cIASection& section)
{
    CString path;
    for (const cIASection* step = &section; step && step->GetParent(); step = step->GetParent())
        path = step->GetName() + (path.IsEmpty() ? "" : "/") + path;
    CString place = FileOrUnnamed(section.GetFileName());
    if (!path.IsEmpty())
        place += ", the section " + path;
    // A section keeps no line of its own; its first item tells which of several of one name it is.
    if (section.GetItemCount() > 0 && section.GetItemAt(0).GetLine() > 0)
        place += CStringFormat(" from line %d", section.GetItemAt(0).GetLine());
    return place;
}
