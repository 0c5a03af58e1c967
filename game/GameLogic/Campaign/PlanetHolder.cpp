#include "game/GameLogic/Campaign/PlanetHolder.h"

#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Invention.h"
#include "game/Entities/Space/Planet.h"
#include "game/Entities/Space/PlanetType.h"
#include "game/GameLogic/Campaign/RecordBytes.h"
#include "game/Pods/Pod.h"

using namespace CampaignBytes;

namespace
{
void WarnOfMissing(int line, const CString& message)
{
    WarningLog.Write("Warning at line: %d\nIn file: %s\n\n\n%s", line, "GameLogic\\GameDataHolder", message);
}

bool IsKnown(const cInvention* invention)
{
    return invention && (invention->m_State == INVENTION_RESEARCHED || invention->m_State == INVENTION_UNDER_RESEARCH);
}
} // namespace

cGameDataHolder::cPlanetHolder::cPlanetHolder(const cPlanet& planet)
    : m_StringID(planet.GetStringID()),
      m_Name(planet.m_Name),
      m_Tax(planet.m_Tax),
      m_Population(planet.m_Population),
      m_Morale(planet.m_Morale),
      m_CapacitySliderWanted(planet.m_CapacitySliderWanted),
      m_CapacitySlider(planet.m_CapacitySlider)
{
    ScriptRunLog.Write("Save Planet Start");
    if (const cEmpire* owner = planet.GetOwner())
        m_OwnerStringID = owner->GetStringID();
    if (planet.GetBase())
        m_BaseName = planet.GetBase()->GetName();
    if (planet.m_PlanetType)
        m_PlanetType = planet.m_PlanetType->GetStringID();
    for (const tProductPtr<cPod>& building : planet.GetBuildings())
    {
        const cInvention* invention = building ? building->GetInvention() : nullptr;
        if (IsKnown(invention))
            m_Buildings.push_back(invention->GetStringID());
    }
    ScriptRunLog.Write("ID %s", m_StringID);
    ScriptRunLog.Write("OwnerID %s", m_OwnerStringID);
    ScriptRunLog.Write("Name %s", m_Name);
    ScriptRunLog.Write("Population %f", static_cast<double>(m_Population));
    ScriptRunLog.Write("Morale %f", static_cast<double>(m_Morale));
    ScriptRunLog.Write("Save Planet End");
}

void cGameDataHolder::cPlanetHolder::Restore() const
{
    cEmpire* empire = FindProductByStringID<cEmpire>(m_OwnerStringID);
    cPlanet* planet = FindProductByStringID<cPlanet>(m_StringID);
    if (!empire)
        WarnOfMissing(__LINE__,
                      CStringFormat("Hianyzik az %s Empire a %s Planet toltesenel.", m_OwnerStringID, m_StringID));
    if (!planet)
        WarnOfMissing(__LINE__, CStringFormat("Hianyzik az %s Planet a toltesnel.", m_StringID));
    if (!empire || !planet)
        return;

    planet->SetOwner(empire);
    planet->m_Name = m_Name;
    // The record may come from a file: the tax stays within what an order can set.
    planet->SetTax(m_Tax);
    planet->m_CapacitySliderWanted = m_CapacitySliderWanted;
    planet->m_CapacitySlider = m_CapacitySlider;
    planet->m_Population = m_Population;
    planet->m_Morale = m_Morale;
    if (!planet->m_PlanetType || planet->m_PlanetType->GetStringID() != m_PlanetType)
        planet->SetPlanetType(m_PlanetType, {});
    for (const CString& building : m_Buildings)
    {
        // The new owner may lack an invention that the old one had: that building is not built.
        const cEmpire* owner = planet->GetOwner();
        if (cInvention* invention = owner ? owner->FindInventionOfEmpire(building) : nullptr)
            planet->AddBuilding(invention);
    }
}

void cGameDataHolder::cPlanetHolder::Save(cByteWriter& writer) const
{
    WriteFlag(writer, m_Selected);
    writer.WriteZString(m_StringID);
    writer.WriteZString(m_OwnerStringID);
    writer.WriteZString(m_Name);
    writer.WriteZString(m_BaseName);
    writer.Write<int32_t>(m_Tax);
    writer.Write(m_Population);
    writer.Write(m_Morale);
    writer.Write(m_CapacitySliderWanted);
    writer.Write(m_CapacitySlider);
    writer.WriteZString(m_PlanetType);
    WriteTexts(writer, m_Buildings);
}

void cGameDataHolder::cPlanetHolder::Load(cByteReader& reader, int /*version*/)
{
    m_Selected = ReadFlag(reader);
    m_StringID = reader.ReadZString();
    m_OwnerStringID = reader.ReadZString();
    m_Name = reader.ReadZString();
    m_BaseName = reader.ReadZString();
    m_Tax = reader.Read<int32_t>();
    m_Population = reader.Read<float>();
    m_Morale = reader.Read<float>();
    m_CapacitySliderWanted = reader.Read<float>();
    m_CapacitySlider = reader.Read<float>();
    m_PlanetType = reader.ReadZString();
    m_Buildings = ReadTexts(reader);
}
