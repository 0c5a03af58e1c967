#include "game/GameLogic/PrototypeCatalogue.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"

namespace
{
constexpr const char* CACHE_GROUP = "Prototypes";

std::unique_ptr<cInfAnalyzer> CopyAsTree(const cIASection& section)
{
    auto tree = std::make_unique<cInfAnalyzer>();
    cPrototypeCatalogue::CopySection(section, tree->GetRootSection().AddUntrimmedSection(section.GetName()));
    return tree;
}
} // namespace

void cPrototypeCatalogue::CopySection(const cIASection& from, cIASection& to)
{
    for (const cIAItem& item : from.GetItems())
    {
        cIAItem& copy = to.AddItem(item.GetName());
        for (const cIAValue& value : item)
            copy.GetValues().push_back(value);
    }
    for (const cIASection& child : from.GetSections())
        CopySection(child, to.AddUntrimmedSection(child.GetName()));
}

void cPrototypeCatalogue::Rebuild()
{
    Clear();
    for (const auto& entry : cFileFinder(BASE_DIRECTORY, "*.inf"))
        if (!entry.m_IsDirectory)
            AddPrototypeOf(StringRemoveExtension(entry.m_Name));
}

void cPrototypeCatalogue::AddPrototypeOf(const CString& typeName)
{
    const CString key = StringToUpper(typeName);
    for (const auto& entry : cFileFinder(PROTOTYPE_DIRECTORY, "*.inf"))
    {
        if (entry.m_IsDirectory)
            continue;
        const cInfAnalyzer& file = cInfAnalyzerServer::Get().Get(PROTOTYPE_DIRECTORY + entry.m_Name, CACHE_GROUP);
        const cIASection& root = file.GetRootSection();
        if (root.GetSectionCount() == 0)
            continue;
        const cIASection& prototype = root.GetSectionAt(0);
        if (StringToUpper(prototype.GetString("Base")) == key.View())
        {
            m_Entries.push_back({key, CopyAsTree(prototype)});
            return;
        }
    }
}

std::unique_ptr<cInfAnalyzer> cPrototypeCatalogue::Find(const CString& fileName) const
{
    const CString name = StringGetFileName(fileName);
    const int dot = name.ReverseFind('.');
    const CString key = dot < 0 ? CString() : StringToUpper(name.Left(dot));
    for (const sEntry& entry : m_Entries)
        if (entry.m_TypeName == key.View())
            return CopyAsTree(entry.m_Prototype->GetRootSection().GetSectionAt(0));
    return nullptr;
}
