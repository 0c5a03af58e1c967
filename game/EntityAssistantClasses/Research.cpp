#include "game/EntityAssistantClasses/Research.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Factory/EntityID.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/Version.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/InventionAreaCache.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/GameLogic/World.h"

#include <algorithm>
#include <optional>

namespace
{
struct cTerraformUnlock
{
    const char* m_StringID;
    int m_Level;
};

constexpr cTerraformUnlock TERRAFORM_UNLOCKS[] = {
    {"bio_adv05", 2},
    {"bio_adv06", 3},
    {"bio_had02", 4},
    {"bio_had03", 5},
};

constexpr const char* AUTO_TERRAFORM_ID = "code_auto_terra";
constexpr int FIRST_VERSION_WITH_AUTO_TERRAFORM = 35;
constexpr int FIRST_VERSION_WITH_QUEUE = 47;
constexpr int AUTO_TERRAFORM_LEVEL = 5;

struct cAreaWord
{
    const char* m_Word;
    int m_Code;
};

// The research screen groups inventions by the first and splits each group into two lists by the second.
constexpr cAreaWord AREA_WORDS[] = {
    {"IA_HULLANDSPY", 0}, {"IA_ION", 1},       {"IA_PROTON", 2}, {"IA_QUANTUM", 3},
    {"IA_MISSILE", 4},    {"IA_EQUIPMENT", 5}, {"IA_PLANET", 6}, {"IA_SOCIOLOGY", 7},
};
constexpr cAreaWord SIDE_WORDS[] = {{"IA_LEFT", 8}, {"IA_RIGHT", 9}};

constexpr const char* INVENTION_TYPE = "Invention";

/// The code of the sub-area's word for that item; the words are compared exactly. Anything else is refused.
template <size_t N>
int ReadAreaWord(const cIASection& subArea, const char* key, const cAreaWord (&words)[N], const CString& fileName)
{
    const cIAItem* item = subArea.GetItem(key);
    const CString word = item && item->HasValue(0) ? item->GetString() : CString();
    for (const cAreaWord& known : words)
    {
        if (word == known.m_Word)
            return known.m_Code;
    }
    throw cFileException(fileName, "The sub-area '" + subArea.GetName() + "' has no known " + key + ": '" + word + "'");
}

cInvention& CreateInvention(const CString& stringID)
{
    tProductPtr<> product = cFactory::Get().CreateProduct(INVENTION_TYPE);
    cInvention* invention = KindCast<cInvention>(product.get());
    if (!invention)
        throw cFileException(cFactory::GetBaseFileName(INVENTION_TYPE), "The type does not make inventions");
    product.release();
    invention->SetStringID(stringID);
    return *invention;
}

int IDOf(const cInvention* invention)
{
    return invention ? invention->GetID() : NO_ENTITY_ID;
}

cInvention* FindInvention(int id)
{
    return id == NO_ENTITY_ID ? nullptr : FindProductByID<cInvention>(id);
}
} // namespace

void cResearch::StartNextInvention()
{
    if (m_Queue.empty())
        return;
    while (!m_Queue.empty() && m_Queue.front() && m_Queue.front()->m_State != INVENTION_RESEARCHABLE)
        RemoveInvention(0, true);
    if (m_Queue.empty() || !m_Queue.front())
        return;
    cInvention* head = m_Queue.front();
    RemoveInvention(0, true);
    head->OrderResearch();
}

void cResearch::RemoveInvention(int index, bool keepOrder)
{
    if (index < 0 || static_cast<size_t>(index) >= m_Queue.size())
        return;
    if (keepOrder)
        m_Queue.erase(m_Queue.begin() + index);
    else
    {
        m_Queue[static_cast<size_t>(index)] = m_Queue.back();
        m_Queue.pop_back();
    }
    const cWorld* world = cWorld::GetIfExists();
    if (m_Queue.empty() && keepOrder && world && world->GetOwnEmpire() == m_Owner)
        GameUI().ShowGeneralText("#iGAMESTUFF_012a#");
}

void cResearch::OnStartOrderUsed(const cInvention* invention)
{
    if (m_PendingStart == invention)
        m_PendingStart = nullptr;
}

int cResearch::FindInQueue(const cInvention* invention) const
{
    const auto found = std::find(m_Queue.begin(), m_Queue.end(), invention);
    return found == m_Queue.end() ? -1 : static_cast<int>(found - m_Queue.begin());
}

void cResearch::ReadInventionAreas(cEmpire& empire, const cIASection& empireSection)
{
    const cInfAnalyzer& areasFile = cInventionAreaCache::GetAreasFile();
    // Outside a level's creation the tables are read for this call alone.
    std::optional<cInventionAreaCache> ownCache;
    const cInventionAreaCache* cache = cInventionAreaCache::GetCurrent();
    if (!cache)
        cache = &ownCache.emplace();
    const CString& fileName = areasFile.GetFileName();
    const cIASection* states = empireSection.GetSection("Invention states");
    m_AreaCount = 0;
    m_Areas.clear();
    for (const cIASection& areaSection : areasFile.GetRootSection().GetSections())
    {
        cInventionArea area{areaSection.GetName(), {}};
        for (const cIASection& subArea : areaSection.GetSections())
        {
            area.m_SubAreaNames.push_back(subArea.GetName());
            const cIAItem* table = subArea.GetItem("FileName");
            if (!table)
                throw cException("Can't find FILENAME entry in InventionAreas.inf");
            const int area1 = ReadAreaWord(subArea, "AreaName1", AREA_WORDS, fileName);
            const int area2 = ReadAreaWord(subArea, "AreaName2", SIDE_WORDS, fileName);
            const cExcelExportReader* reader = cache->FindReader(table->HasValue(0) ? table->GetString() : CString());
            for (int row = 0; reader && row < reader->GetNumberOfRows(); ++row)
            {
                const CString id = reader->GetString(row, "ID");
                if (id.IsEmpty())
                    continue;
                cInvention& invention = CreateInvention(id);
                invention.m_Area1 = area1;
                invention.m_Area2 = area2;
                invention.SetOwner(&empire);
                invention.ReadFromTable(*reader, row, states);
            }
        }
        m_Areas.push_back(std::move(area));
        ++m_AreaCount;
    }
}

void cResearch::RefreshInventions()
{
    for (cInvention* invention : AllProducts<cInvention>().Collect())
    {
        if (invention->GetOwner() != m_Owner)
            continue;
        invention->UpdateAvailability();
        if (!invention->IsResearched())
            continue;
        for (const cTerraformUnlock& unlock : TERRAFORM_UNLOCKS)
        {
            if (invention->m_StringID == unlock.m_StringID)
                m_TerraformLevel = std::max(m_TerraformLevel, unlock.m_Level);
        }
        if (invention->m_StringID == AUTO_TERRAFORM_ID)
        {
            m_AutoTerraform = true;
            m_TerraformLevel = AUTO_TERRAFORM_LEVEL;
        }
    }
}

void cResearch::SetViewStatesFor(const cEmpire& viewer)
{
    for (cInvention& invention : AllProducts<cInvention>())
    {
        if (invention.GetOwner() == m_Owner)
            invention.SetViewStateFor(viewer);
    }
}

void cResearch::Save(cByteWriter& writer) const
{
    writer.Write<int32_t>(IDOf(m_CurrentInvention));
    writer.Write(static_cast<int32_t>(m_Areas.size()));
    for (const cInventionArea& area : m_Areas)
    {
        writer.WriteZString(area.m_Name);
        writer.Write(static_cast<int32_t>(area.m_SubAreaNames.size()));
        for (const CString& name : area.m_SubAreaNames)
            writer.WriteZString(name);
    }
    writer.Write<int32_t>(m_AreaCount);
    writer.Write<int32_t>(m_TerraformLevel);
    writer.Write<int32_t>(m_AutoTerraform ? 1 : 0);
    writer.Write(static_cast<int32_t>(m_Queue.size()));
    for (const cInvention* invention : m_Queue)
        writer.Write<int32_t>(IDOf(invention));
}

void cResearch::Load(cByteReader& reader)
{
    m_LoadedCurrentID = reader.Read<int32_t>();
    m_Areas.resize(reader.ReadCount(1 + sizeof(int32_t)));
    for (cInventionArea& area : m_Areas)
    {
        area.m_Name = reader.ReadZString();
        area.m_SubAreaNames.resize(reader.ReadCount(1));
        for (CString& name : area.m_SubAreaNames)
            name = reader.ReadZString();
    }
    m_AreaCount = reader.Read<int32_t>();
    m_TerraformLevel = reader.Read<int32_t>();
    const int version = cSaveGame::Exists() ? cSaveGame::Get().GetLoadedVersion() : 0;
    const int loaded = version > 0 ? version : cVersion::SAVE_VERSION;
    if (loaded >= FIRST_VERSION_WITH_AUTO_TERRAFORM)
        m_AutoTerraform = reader.Read<int32_t>() != 0;
    m_LoadedQueueIDs.clear();
    if (loaded >= FIRST_VERSION_WITH_QUEUE)
        m_LoadedQueueIDs = reader.ReadArray<int32_t>(reader.ReadCount(sizeof(int32_t)));
    else
    {
        // An older game kept no queue: the present one stays.
        for (const cInvention* invention : m_Queue)
            m_LoadedQueueIDs.push_back(IDOf(invention));
    }
}

void cResearch::ResolveReferences()
{
    m_CurrentInvention = FindInvention(m_LoadedCurrentID);
    m_Queue.clear();
    for (const int id : m_LoadedQueueIDs)
    {
        cInvention* invention = FindInvention(id);
        if (id != NO_ENTITY_ID && !invention)
            LogWarning("Entity not found! (LOAD SYSTEM)");
        m_Queue.push_back(invention);
    }
    m_LoadedQueueIDs.clear();
}
