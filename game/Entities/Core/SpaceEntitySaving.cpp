#include "game/Entities/Core/SpaceEntity.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Factory/MemberTable.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/File.h"
#include "COMMON/System/Version.h"
#include "game/Entities/Space/Objects/BackgroundSphere.h"
#include "game/Entities/Space/Objects/Wreckage.h"
#include "game/EntityAssistantClasses/DroneController.h"
#include "game/GameLogic/Save/SaveGame.h"
#include "game/Pods/BasePod.h"
#include "game/Pods/Pod.h"

#include <bit>
#include <optional>

void cSpaceEntity::RegisterMembers(cMemberTable& members) const
{
    cOwnedEntity::RegisterMembers(members);
    members.AddMember("Status", &cSpaceEntity::m_Status);
    members.AddMember("RefreshNeededOnce", &cSpaceEntity::m_RefreshNeededOnce);
    members.AddMember("DyingCountDown", &cSpaceEntity::m_DyingCountDown);
    members.AddMember("DyingSpeed", &cSpaceEntity::m_DyingSpeed);
    members.AddMember("RotateNeeded", &cSpaceEntity::m_RotateNeeded);
    members.AddMember("RotateSpeed", &cSpaceEntity::m_RotateSpeed);
    members.AddMember("RotateAxis", &cSpaceEntity::m_RotateAxis);
    members.AddMember("MoveSpeed", &cSpaceEntity::m_MoveSpeed);
    members.AddMember("DefMoveSpeed", &cSpaceEntity::m_DefMoveSpeed);
    members.AddMember("MoveSpeedOverloaded", &cSpaceEntity::m_MoveSpeedOverloaded);
    members.AddMember("Invulnerable", &cSpaceEntity::m_Invulnerable);
    members.AddMember("MoveNeeded", &cSpaceEntity::m_MoveNeeded);
    members.AddMember("MoveTarget", &cSpaceEntity::m_MoveTarget);
    members.AddMember("SolarSystemID", &cSpaceEntity::m_SolarSystemID);
    members.AddMember("HP", &cSpaceEntity::m_HP);
    members.AddMember("Hidden", &cSpaceEntity::m_Hidden);
    members.AddMember("Signed", &cSpaceEntity::m_Signed);
    members.AddMember("Stranded", &cSpaceEntity::m_Stranded);
    members.AddMember("Freezed", &cSpaceEntity::m_Freezed);
    members.AddMember("EnemyMissiles", &cSpaceEntity::m_EnemyMissiles);
}

bool cSpaceEntity::IsBackgroundSphere() const
{
    // The sky around a solar system is the same on every machine and moves with the camera.
    return IsKindOf<cBackgroundSphere>();
}

uint32_t cSpaceEntity::GetSyncChecksum() const
{
    if (IsBackgroundSphere())
        return 0;
    const tVec3<float> position = GetPosition();
    const quat& rotation = GetRotation();
    const float radius = GetRadius();
    uint32_t sum = 0;
    for (const float value :
         {position.x, position.y, position.z, rotation.x, rotation.y, rotation.z, rotation.w, radius})
        sum ^= std::bit_cast<uint32_t>(value);
    return sum;
}

CString cSpaceEntity::GetStateText() const
{
    if (IsBackgroundSphere())
        return {};
    const tVec3<float> position = GetPosition();
    const quat& rotation = GetRotation();
    return CStringFormat("Pos: %.25f %.25f %.25f\nRot: %.25f %.25f %.25f %.25f\nSize: %.25f\n", position.x, position.y,
                         position.z, rotation.x, rotation.y, rotation.z, rotation.w, GetRadius());
}

void cSpaceEntity::Save(cByteWriter& writer) const
{
    cOwnedEntity::Save(writer);
    // A wreck keeps its model itself. The sky's model stands wherever this machine's camera is, which is no part of
    // the game.
    const bool savesModel = m_Model && !IsKindOf<cWreckage>() && !IsBackgroundSphere();
    writer.Write<uint8_t>(savesModel ? 1 : 0);
    if (savesModel)
        m_Model->WriteState(writer);
    writer.Write<uint8_t>(m_DroneController ? 1 : 0);
    if (m_DroneController)
        m_DroneController->SaveMembers(writer);
    SavePods(writer);
}

void cSpaceEntity::SavePods(cByteWriter& writer) const
{
    writer.Write<int32_t>(static_cast<int32_t>(m_Pods.size()));
    for (const tProductPtr<cPod>& pod : m_Pods)
    {
        // Each pod is saved under the identifier of its description and with its length, so that a reader whose
        // type no longer has that description can pass over it. An empty place matches no description.
        cByteWriter block;
        if (pod)
            pod->SaveMembers(block);
        writer.WriteZString(pod ? pod->m_BaseUID.View() : std::string_view());
        writer.Write<int32_t>(static_cast<int32_t>(block.GetSize()));
        writer.WriteBytes(block.GetBytes());
    }
}

void cSpaceEntity::Load(cByteReader& reader)
{
    cOwnedEntity::Load(reader);
    // The record is checked against the type that the entity is bound to: a damaged or foreign file is refused
    // before it can make the entity read what it does not have.
    if (reader.Read<uint8_t>() != 0)
    {
        // A type read from its file that makes no model now: that file is what lacks it, not the saved game.
        if (!m_Model && GetBase() && FileExists(GetBase()->GetName()))
            throw cFileException(WithForwardSlashes(GetBase()->GetName()),
                                 "it names no model, and its objects in the save have one");
        if (!m_Model)
            reader.Fail(CStringFormat("Entity %x has a saved model but its type makes none", GetID()));
        m_Model->ReadState(reader);
    }
    if (reader.Read<uint8_t>() != 0)
    {
        if (!m_DroneController)
            reader.Fail(CStringFormat("Entity %x has a saved drone controller but its type has none", GetID()));
        m_DroneController->LoadMembers(reader);
    }
    constexpr int FIRST_VERSION_WITH_POD_NAMES = 8;
    if (LoadedSaveVersion() < FIRST_VERSION_WITH_POD_NAMES)
        LoadPodsByPlace(reader);
    else
        LoadPodsByName(reader);
}

void cSpaceEntity::LoadPodsByPlace(cByteReader& reader)
{
    const cBaseSpaceEntity* type = GetBase();
    const size_t descriptions = type ? type->m_PodDescriptions.size() : 0;
    ForgetPodsByKind();
    m_Pods.clear();
    for (size_t i = 0; i < descriptions; ++i)
        m_Pods.push_back(CreatePodFromDescription(*type->m_PodDescriptions[i], *this));
    const uint32_t count = reader.ReadCount(sizeof(uint32_t));
    if (count > descriptions)
        reader.Fail(
            CStringFormat("Entity %x has %u saved pods but its type describes %zu", GetID(), count, descriptions));
    m_Pods.resize(count);
    for (tProductPtr<cPod>& pod : m_Pods)
    {
        if (!pod)
            reader.Fail(CStringFormat("A saved pod of entity %x has no pod of its type to load into", GetID()));
        pod->LoadMembers(reader);
    }
    ListPodsByKind();
}

void cSpaceEntity::LoadPodsByName(cByteReader& reader)
{
    const cBaseSpaceEntity* type = GetBase();
    const size_t descriptions = type ? type->m_PodDescriptions.size() : 0;
    ForgetPodsByKind();
    m_Pods.clear();
    m_Pods.resize(descriptions);
    constexpr size_t SMALLEST_RECORD = 1 + sizeof(int32_t);
    const uint32_t count = reader.ReadCount(SMALLEST_RECORD);
    for (uint32_t i = 0; i < count; ++i)
    {
        const CString name = reader.ReadZString();
        cByteReader block = reader.ReadBlock(reader.ReadCount(1));
        const auto place = FindPodPlace(name);
        if (!place)
            continue;
        // A second record for the same place replaces the first, which is freed with it.
        tProductPtr<cPod> pod = CreatePodFromDescription(*type->m_PodDescriptions[*place], *this);
        if (!pod)
            continue;
        pod->LoadMembers(block);
        m_Pods[*place] = std::move(pod);
    }
    ListPodsByKind();
}

void cSpaceEntity::ResolveReferences()
{
    cOwnedEntity::ResolveReferences();
    // The owner is saved with each pod; a damaged save can name another entity, which the pod would outlive.
    for (const tProductPtr<cPod>& pod : m_Pods)
    {
        if (!pod)
            continue;
        pod->ResolvePointerMembers();
        pod->m_OwnerEntity = this;
    }
}

std::optional<size_t> cSpaceEntity::FindPodPlace(const CString& id) const
{
    const cBaseSpaceEntity* type = GetBase();
    if (!type)
        return std::nullopt;
    for (size_t i = 0; i < type->m_PodDescriptions.size(); ++i)
        if (type->m_PodDescriptions[i]->m_ID == id)
            return i;
    return std::nullopt;
}

int cSpaceEntity::LoadedSaveVersion()
{
    // Outside the reading of a saved game (a copy of the state, a test) the record is of today's form.
    const int version = cSaveGame::Get().GetLoadedVersion();
    return version != 0 ? version : cVersion::SAVE_VERSION;
}
