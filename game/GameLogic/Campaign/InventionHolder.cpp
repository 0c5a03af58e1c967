#include "game/GameLogic/Campaign/InventionHolder.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/GameLogic/Campaign/RecordBytes.h"

using namespace CampaignBytes;

cGameDataHolder::cInventionHolder::cInventionHolder(const cInvention& invention)
    : m_StringID(invention.GetStringID()),
      m_State(invention.m_State),
      m_RemainingResearchCapacity(invention.m_RemainingResearchCapacity),
      m_ProtoType(invention.m_ProtoType != 0)
{
    if (const cEmpire* owner = invention.GetOwner())
        m_OwnerStringID = owner->GetStringID();
}

void cGameDataHolder::cInventionHolder::Restore() const
{
    const cEmpire* empire = FindProductByStringID<cEmpire>(m_OwnerStringID);
    if (!empire)
        return;
    cInvention* invention = empire->FindInventionOfEmpire(m_StringID);
    if (!invention)
    {
        ProgLog.Write("(Load Saved Invention) Missing Invention: %s", m_StringID);
        return;
    }
    if (m_State == INVENTION_UNDER_RESEARCH)
    {
        // Starting the research sets the other inventions that the empire researched back to researchable.
        invention->SetState(INVENTION_RESEARCHABLE, true, false);
        invention->StartResearch();
        invention->m_RemainingResearchCapacity = m_RemainingResearchCapacity;
        return;
    }
    invention->SetState(m_State, true, false);
    if (m_ProtoType)
        invention->SetPrototype();
}

void cGameDataHolder::cInventionHolder::Save(cByteWriter& writer) const
{
    writer.WriteZString(m_StringID);
    writer.WriteZString(m_OwnerStringID);
    writer.Write<int32_t>(m_State);
    writer.Write(m_RemainingResearchCapacity);
    WriteFlag(writer, m_ProtoType);
}

void cGameDataHolder::cInventionHolder::Load(cByteReader& reader, int version)
{
    constexpr int PROTOTYPE_VERSION = 39;

    m_StringID = reader.ReadZString();
    m_OwnerStringID = reader.ReadZString();
    m_State = reader.Read<int32_t>();
    m_RemainingResearchCapacity = reader.Read<float>();
    m_ProtoType = version >= PROTOTYPE_VERSION && ReadFlag(reader);
    // Restoring gives the invention this state as it stands, so only a state that an invention can be in is taken.
    if (m_State < INVENTION_UNAVAILABLE || m_State > INVENTION_RESEARCHED)
        reader.Fail(CStringFormat("The carried invention '%s' is in the state %d", m_StringID, m_State));
}
