#include "game/EntityAssistantClasses/GroupController/FormationTable.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

namespace
{
constexpr int MIN_FORMATIONS = cFormationTable::DEFAULT_FORMATION + 1;
} // namespace

cFormationTable::cFormationTable()
{
    const cInfAnalyzer file(FILE_NAME, {.m_ThrowErrors = true});
    Read(file.GetRootSection());
}

cFormationTable::cFormationTable(const cIASection& root)
{
    Read(root);
}

void cFormationTable::Read(const cIASection& root)
{
    for (const cIASection& section : root.GetSections())
    {
        auto formation = std::make_shared<cFormation>(section, GetCount());
        if (formation->m_Positions.GetCount() < MIN_POSITIONS)
            throw cFileException(cFormation::GetSourceName(root),
                                 CStringFormat("The formation \"%s\" places %d ships; a group holds up to %d",
                                               formation->m_Key, formation->m_Positions.GetCount(), MIN_POSITIONS));
        m_Formations.push_back(std::move(formation));
    }
    if (GetCount() < MIN_FORMATIONS)
        throw cFileException(
            cFormation::GetSourceName(root),
            CStringFormat("%d formations are defined; at least %d are needed", GetCount(), MIN_FORMATIONS));
}

const cFormation* cFormationTable::FindByName(const CString& name) const
{
    for (const std::shared_ptr<cFormation>& formation : m_Formations)
        if (StringEqualsNoCase(formation->m_Key, name))
            return formation.get();
    return m_Formations.empty() ? nullptr : m_Formations.front().get();
}
