// The editor's two lists, what can be placed and what is placed, and making, cloning, placing and deleting entities.
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/Factory.h"
#include "COMMON/Factory/Products.h"
#include "COMMON/System/FileFinder.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzerServer.h"
#include "COMMON/System/Random.h"
#include "COMMON/Velloc/Controls/VellocListBox.h"
#include "game/Entities/Core/SpaceEntity.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/Editor/EditorEntities.h"
#include "game/GUI/Editor/EditorScreen.h"
#include "game/GameLogic/World.h"

namespace
{
constexpr const char* PROTOTYPE_GROUP = "Prototypes";
constexpr int SUFFIX_CHANNEL = 0;
constexpr int SUFFIX_MAX = 9999;
constexpr int SUFFIX_DRAWS = 100;
constexpr const char* OWNER_KEY = "Owner";

bool IsInShownSystem(const cSpaceEntity& entity)
{
    const cWorld* world = cWorld::GetIfExists();
    return world && entity.IsAlive() && entity.GetSolarSystem() &&
           entity.GetSolarSystem() == world->GetActiveSolarSystem();
}

/// The prototype's StringID with four random digits, drawn again while another entity has it: the saved file would
/// hold two sections of that name.
CString UnusedStringID(const cEntity& entity)
{
    const auto taken = [&](const CString& id) {
        for (const cEntity& other : ProductsNamed<cEntity>(id))
            if (&other != &entity)
                return true;
        return false;
    };
    CString id;
    for (int draw = 0; draw < SUFFIX_DRAWS; ++draw)
    {
        id = entity.GetStringID() + CStringFormat("%04d", Random(SUFFIX_CHANNEL, 0, SUFFIX_MAX));
        if (!taken(StringToLower(id)))
            break;
    }
    return id;
}
/// The empire that a new ship of no owner is saved as: the player's, or the first that plays.
const cEmpire* PlayersEmpire()
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world)
        return nullptr;
    if (const cEmpire* own = world->GetOwnEmpire(); own && own->IsRealEmpire())
        return own;
    for (const cEmpire* empire : world->m_Empires)
        if (empire && empire->IsRealEmpire())
            return empire;
    return nullptr;
}
} // namespace

void cEditorScreen::FillPrototypeList()
{
    cVellocListBox* list = List("BaseEntityListBox");
    if (!list)
        return;
    list->Clear();
    for (const auto& entry : cFileFinder(PROTOTYPE_DIRECTORY, "*.inf"))
        if (!entry.m_IsDirectory)
            list->AddLine(StringRemoveExtension(entry.m_Name));
}

void cEditorScreen::FillEntityList()
{
    cVellocListBox* list = List("EntityListBox");
    if (list)
    {
        const int top = list->m_TopLine;
        list->Clear();
        for (cSpaceEntity& entity : AllProducts<cSpaceEntity>())
            if (IsInShownSystem(entity))
                list->AddLine(entity.GetStringID(), &entity);
        list->SetTopLine(top);
    }
    RefreshEntityPanel();
}

void cEditorScreen::SelectInEditor(cSpaceEntity* entity)
{
    if (cVellocListBox* list = List("EntityListBox"); list && entity)
        if (const int line = list->FindLine(entity->GetStringID().View()); line != cVellocListBox::NO_LINE)
            list->SetTopLine(line);
    SelectInEntityList(entity);
    SelectEntity(entity);
    RefreshEntityPanel();
}

void cEditorScreen::OnEntityListBoxChanged()
{
    cVellocListBox* list = List("EntityListBox");
    cSpaceEntity* entity = list ? list->GetSelectedValue().GetObject<cSpaceEntity>() : nullptr;
    if (entity)
    {
        SelectEntity(entity);
        RefreshEntityPanel();
    }
    m_ListEntity = entity;
}

void cEditorScreen::OnEntityListBoxPressed()
{
    cVellocListBox* list = List("EntityListBox");
    cSpaceEntity* entity = list ? list->GetSelectedValue().GetObject<cSpaceEntity>() : nullptr;
    if (entity && entity == m_ListEntity)
        MoveCameraTo(entity->GetWorldPosition());
}

void cEditorScreen::OnStepEntityReleased(int step)
{
    if (!m_Entities || m_Entities->GetCount() == 0)
        return;
    const int count = m_Entities->GetCount();
    int index = 0;
    if (cSpaceEntity* selected = GetSelectedEntity())
    {
        index = m_Entities->IndexOf(selected) + step;
        if (index < 0)
            index = count - 1;
        if (index > count - 1)
            index = 0;
    }
    SelectEntity(m_Entities->GetEntry(index).m_Entity);
    SelectInEntityList(GetSelectedEntity());
    RefreshEntityPanel();
}

cSpaceEntity* cEditorScreen::CreateFromPrototype(const CString& prototypeFile)
{
    cWorld* world = cWorld::GetIfExists();
    if (!world || !world->GetActiveSolarSystem())
        return nullptr;
    cSpaceEntity* entity = nullptr;
    try
    {
        const cInfAnalyzer& file = cInfAnalyzerServer::Get().Get(prototypeFile, PROTOTYPE_GROUP);
        if (file.GetRootSection().GetSectionCount() == 0)
            throw cFileException(prototypeFile, "It holds no prototype");
        tProductPtr<> product = cFactory::Get().CreateFromSection(file.GetRootSection().GetSectionAt(0));
        entity = KindCast<cSpaceEntity>(product.get());
        if (!entity)
            throw cFileException(prototypeFile, "Its type is no space entity");
        product.release();
    }
    catch (const std::exception& error)
    {
        TellFailure({}, error);
        return nullptr;
    }
    entity->SetPosition(m_CursorPoint);
    entity->SetSolarSystem(world->m_ActSolarSystemID);
    entity->SetStringID(UnusedStringID(*entity));
    if (m_Entities)
        m_Entities->AddEntity(*entity, m_SolarSystemFile);
    return entity;
}

void cEditorScreen::OnCreatePressed()
{
    cVellocListBox* list = List("BaseEntityListBox");
    if (!list || list->m_Cursor == cVellocListBox::NO_LINE)
        return;
    cSpaceEntity* entity = CreateFromPrototype(PROTOTYPE_DIRECTORY + list->GetLineText(list->m_Cursor) + ".inf");
    if (!entity || !GiveOwnerToShip(*entity))
        return;
    FillEntityList();
    SelectInEditor(entity);
    MarkChanged();
}

void cEditorScreen::OnClonePressed()
{
    cSpaceEntity* selected = GetSelectedEntity();
    if (!selected)
        return;
    const cEditorEntry* original = m_Entities ? m_Entities->FindEntry(selected) : nullptr;
    cSpaceEntity* entity = CreateFromPrototype(PROTOTYPE_DIRECTORY + TypeFileNameOf(*selected));
    if (!entity)
        return;
    if (cEditorEntry* copy = m_Entities->FindEntry(entity); copy && original)
        copy->CopyFrom(*original);
    if (!GiveOwnerToShip(*entity))
        return;
    FillEntityList();
    SelectInEditor(entity);
    MarkChanged();
}

void cEditorScreen::OnPlaceEntityEmpirePressed(int empire)
{
    const cWorld* world = cWorld::GetIfExists();
    if (!world || static_cast<size_t>(empire) >= world->m_Empires.size())
        return;
    const CString owner = world->m_Empires[static_cast<size_t>(empire)]->GetStringID();
    cVellocListBox* list = List("BaseEntityListBox");
    if (!list || list->m_Cursor == cVellocListBox::NO_LINE)
        return;
    cSpaceEntity* entity = CreateFromPrototype(PROTOTYPE_DIRECTORY + list->GetLineText(list->m_Cursor) + ".inf");
    if (!entity)
        return;
    FillEntityList();
    // The live entity keeps its prototype's owner; the saved one takes effect when the level starts again.
    if (cEditorEntry* entry = m_Entities->FindEntry(entity))
        entry->SetItemValue(OWNER_KEY, owner);
    if (!GiveOwnerToShip(*entity))
    {
        FillEntityList();
        return;
    }
    SelectInEditor(entity);
    MarkChanged();
}

bool cEditorScreen::GiveOwnerToShip(cSpaceEntity& entity)
{
    cEditorEntry* entry = m_Entities ? m_Entities->FindEntry(&entity) : nullptr;
    if (!KindCast<cShip>(&entity) || !entry)
        return true;
    const cEditorItem* owner = entry->m_Root->FindItem(OWNER_KEY);
    const cEmpire* named =
        owner && !owner->m_Values.empty() ? ProductsNamed<cEmpire>(owner->m_Values[0]).First() : nullptr;
    if (named && named->IsRealEmpireOrIndependent())
        return true;
    if (const cEmpire* empire = PlayersEmpire())
    {
        entry->SetItemValue(OWNER_KEY, empire->GetStringID());
        Tell(entity.GetStringID() + " had no owner: it is saved as " + empire->GetStringID() + "'s");
        return true;
    }
    const CString id = entity.GetStringID();
    m_Entities->RemoveEntity(&entity);
    entity.DeleteSelf();
    Refuse("Not placed: " + id + " needs an owner, and the level has no empire to own it");
    return false;
}

void cEditorScreen::OnDeletePressed()
{
    if (cSpaceEntity* selected = GetSelectedEntity())
    {
        if (const CString refusal = RefusalOfDeletion(*selected); !refusal.IsEmpty())
        {
            Refuse(refusal);
            return;
        }
        SelectEntity(nullptr);
        if (auto* group = KindCast<cGroup>(selected))
        {
            // The group goes with its last ship, and tells the lists so.
            const std::vector<cShip*> ships = group->GetMembers();
            if (ships.empty())
                group->DeleteSelf();
            for (cShip* ship : ships)
                ship->DeleteSelf();
        }
        else
            selected->DeleteSelf();
        MarkChanged();
    }
    SelectEntity(nullptr);
    FillEntityList();
}
