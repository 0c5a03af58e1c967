#include "game/GUI/Editor/EditorEntities.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/GameLogic/PrototypeCatalogue.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <utility>

namespace
{
bool IsInShownSystem(const cSpaceEntity& entity)
{
    const cWorld* world = cWorld::GetIfExists();
    return world && entity.IsAlive() && entity.GetSolarSystem() &&
           entity.GetSolarSystem() == world->GetActiveSolarSystem();
}
} // namespace

CString TypeFileNameOf(const cSpaceEntity& entity)
{
    const CString name = StringGetFileName(entity.GetBase() ? entity.GetBase()->GetName() : CString());
    return name.Find('.') < 0 ? name + ".inf" : name;
}

std::unique_ptr<cEditorEntry> cEditorEntities::MakeEntry(cSpaceEntity& entity) const
{
    std::unique_ptr<cEditorEntry> entry;
    const std::unique_ptr<cInfAnalyzer> prototype = m_Prototypes.Find(TypeFileNameOf(entity));
    if (prototype && prototype->GetRootSection().GetSectionCount() > 0)
        entry = std::make_unique<cEditorEntry>(prototype->GetRootSection().GetSectionAt(0));
    else
    {
        // A kind that no prototype makes (a group, a satellite) gets a tree without "Base", which is never written.
        entry = std::make_unique<cEditorEntry>();
        entry->m_Root = std::make_unique<cEditorNode>(CString());
    }
    entry->m_Entity = &entity;
    return entry;
}

void cEditorEntities::Rebuild(const CString& solarSystemFile)
{
    if (solarSystemFile.IsEmpty())
        return;
    const cInfAnalyzer file(solarSystemFile, cInfLoadOptions::ForTool());
    const cIASection& root = file.GetRootSection();
    const cIASection* stored = root.GetSectionCount() > 0 ? root.GetSectionAt(0).GetSection("Entities") : nullptr;

    m_Entries.clear();
    for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
    {
        if (!IsInShownSystem(entity))
            continue;
        std::unique_ptr<cEditorEntry> entry = MakeEntry(entity);
        if (const cIASection* section = stored ? stored->GetSection(entity.GetStringID().View()) : nullptr)
            entry->Merge(*section);
        entry->m_Root->m_Name = entity.GetStringID();
        m_Entries.push_back(std::move(entry));
    }
}

cEditorEntry* cEditorEntities::AddEntity(cSpaceEntity& entity, const CString& solarSystemFile)
{
    if (solarSystemFile.IsEmpty() || !IsInShownSystem(entity))
        return nullptr;
    std::unique_ptr<cEditorEntry> entry = MakeEntry(entity);
    entry->m_Root->m_Name = entity.GetStringID();
    return m_Entries.emplace_back(std::move(entry)).get();
}

cEditorEntry* cEditorEntities::FindEntry(const cEntity* entity) const
{
    for (const auto& entry : m_Entries)
        if (entry->m_Entity == entity)
            return entry.get();
    return nullptr;
}

int cEditorEntities::IndexOf(const cEntity* entity) const
{
    for (size_t i = 0; i < m_Entries.size(); ++i)
        if (m_Entries[i]->m_Entity == entity)
            return static_cast<int>(i);
    return 0;
}

void cEditorEntities::RemoveEntity(const cEntity* entity)
{
    for (auto& entry : m_Entries)
    {
        if (entry->m_Entity == entity)
        {
            entry = std::move(m_Entries.back());
            m_Entries.pop_back();
            return;
        }
    }
}

void cEditorEntities::WriteToSection(cIASection& section, const cIASection* previous) const
{
    // Where each entity stood in the file as it was; a new one after all of those.
    const auto placeInFile = [previous](const cEditorEntry& entry) {
        const int count = previous ? previous->GetSectionCount() : 0;
        for (int i = 0; i < count && entry.m_Entity; ++i)
            if (StringEqualsNoCase(previous->GetSectionAt(i).GetName(), entry.m_Entity->GetStringID()))
                return i;
        return count;
    };
    const auto isSky = [](const cEditorEntry& entry) { return KindCast<cBackgroundSphere>(entry.m_Entity) != nullptr; };
    std::vector<std::pair<int, cEditorEntry*>> order;
    for (const bool skies : {true, false})
        for (const auto& entry : m_Entries)
            if (isSky(*entry) == skies && !KindCast<cGroup>(entry->m_Entity))
                order.emplace_back(placeInFile(*entry), entry.get());
    std::ranges::stable_sort(order, {}, &std::pair<int, cEditorEntry*>::first);
    for (const auto& [place, entry] : order)
        entry->WriteToSection(section);
}
