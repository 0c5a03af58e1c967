#include "game/Entities/Empire/EmpireStatistics.h"

#include "COMMON/Datatypes/ByteReader.h"
#include "COMMON/Datatypes/ByteWriter.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Factory/Products.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/Hero.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/Planet.h"

#include "COMMON/Nomfc/CString.h"

#include <numeric>

namespace
{
constexpr double SCORE_PER_COLONISED_PLANET = 20.0;
constexpr double SCORE_PER_OWNED_PLANET = 50.0;
constexpr double SCORE_DIVIDER = 1000.0;

bool IsShipCategory(int category)
{
    return category >= 0 && category < cEmpireStatistics::SHIP_CATEGORY_COUNT;
}
} // namespace

void cEmpireStatistics::AddIncome(int kind, double value)
{
    if (!m_Frozen && kind >= 0 && kind < INCOME_KIND_COUNT)
        m_IncomeByKind[static_cast<size_t>(kind)] += value;
}

void cEmpireStatistics::AddExpense(float value)
{
    if (!m_Frozen)
        m_TotalExpenditure += value;
}

void cEmpireStatistics::AddPopulationDestroyed(float value)
{
    if (!m_Frozen)
        m_PopulationDestroyed += value;
}

void cEmpireStatistics::AddPopulationLost(float value)
{
    if (!m_Frozen)
        m_PopulationLost += value;
}

void cEmpireStatistics::AddShipsGained(int category, int delta)
{
    if (IsShipCategory(category))
        m_ShipsGained[static_cast<size_t>(category)] += delta;
}

void cEmpireStatistics::AddShipsLost(int category, int delta)
{
    if (!m_Frozen && IsShipCategory(category))
        m_ShipsLost[static_cast<size_t>(category)] += delta;
}

void cEmpireStatistics::AddGroupXP(double xp)
{
    m_GroupXPSum += xp;
    if (!m_Frozen)
        ++m_GroupCount;
}

int cEmpireStatistics::GetShipsGained(int category) const
{
    return IsShipCategory(category) ? m_ShipsGained[static_cast<size_t>(category)] : 0;
}

int cEmpireStatistics::GetShipsLost(int category) const
{
    return IsShipCategory(category) ? m_ShipsLost[static_cast<size_t>(category)] : 0;
}

double cEmpireStatistics::GetIncome(int kind) const
{
    return kind >= 0 && kind < INCOME_KIND_COUNT ? m_IncomeByKind[static_cast<size_t>(kind)] : 0.0;
}

double cEmpireStatistics::GetTotalIncome() const
{
    return std::accumulate(m_IncomeByKind.begin(), m_IncomeByKind.end(), 0.0);
}

void cEmpireStatistics::SetPlayTimeText(int seconds)
{
    if (!m_PlayTimeText.IsEmpty())
        return;
    const int hours = seconds / 3600;
    const int minutes = (seconds - hours * 3600) / 60;
    m_PlayTimeText = CStringFormat("%02d:%02d:%02d", hours, minutes, seconds % 60);
}

void cEmpireStatistics::Finalize()
{
    m_PopulationSum = 0.0F;
    int planets = 0;
    for (const cPlanet& planet : AllProducts<cPlanet>())
    {
        if (planet.IsAlive() && planet.GetOwner() == m_Empire)
        {
            m_PopulationSum += planet.m_Population;
            ++planets;
        }
    }
    m_FinalSpentResearchPoints = m_Empire->m_SpentResearchPoints;
    for (const cGroup& group : AllProducts<cGroup>())
    {
        if (group.IsAlive() && group.GetOwner() == m_Empire)
        {
            m_GroupXPSum += group.m_XP;
            ++m_GroupCount;
        }
    }
    m_Score = m_DamageDealt / SCORE_DIVIDER + m_PopulationSum / SCORE_DIVIDER +
              SCORE_PER_COLONISED_PLANET * m_PlanetsColonised + SCORE_PER_OWNED_PLANET * planets;
    m_Frozen = true;
}

void cEmpireStatistics::Save(cByteWriter& writer) const
{
    for (size_t i = 0; i < SHIP_CATEGORY_COUNT; ++i)
    {
        writer.Write<int32_t>(m_ShipsGained[i]);
        writer.Write<int32_t>(m_ShipsLost[i]);
    }
    for (const double income : m_IncomeByKind)
        writer.Write<int32_t>(FloatToInt(income));
    writer.Write<int32_t>(m_PlanetsGained);
    writer.Write<int32_t>(m_PlanetsLost);
    writer.Write<float>(m_TotalExpenditure);
    writer.Write<uint32_t>(m_Reserved);
    writer.Write<float>(m_PopulationSum);
    writer.Write<float>(m_PopulationDestroyed);
    writer.Write<float>(m_PopulationLost);
    writer.Write<int32_t>(m_InventionsResearched);
    writer.Write<float>(m_FinalSpentResearchPoints);
    writer.Write<float>(m_ResearchPointsGained);
    writer.Write<double>(m_GroupXPSum);
    writer.Write<int32_t>(m_GroupCount);
    writer.WriteZString(m_PlayerName);
    writer.WriteZString(m_PlayTimeText);
    writer.Write<int32_t>(m_PlanetsColonised);
    writer.Write<float>(m_DamageDealt);
}

void cEmpireStatistics::Load(cByteReader& reader)
{
    for (size_t i = 0; i < SHIP_CATEGORY_COUNT; ++i)
    {
        m_ShipsGained[i] = reader.Read<int32_t>();
        m_ShipsLost[i] = reader.Read<int32_t>();
    }
    for (double& income : m_IncomeByKind)
        income = reader.Read<int32_t>();
    m_PlanetsGained = reader.Read<int32_t>();
    m_PlanetsLost = reader.Read<int32_t>();
    m_TotalExpenditure = reader.Read<float>();
    m_Reserved = reader.Read<uint32_t>();
    m_PopulationSum = reader.Read<float>();
    m_PopulationDestroyed = reader.Read<float>();
    m_PopulationLost = reader.Read<float>();
    m_InventionsResearched = reader.Read<int32_t>();
    m_FinalSpentResearchPoints = reader.Read<float>();
    m_ResearchPointsGained = reader.Read<float>();
    m_GroupXPSum = reader.Read<double>();
    m_GroupCount = reader.Read<int32_t>();
    m_PlayerName = reader.ReadZString();
    m_PlayTimeText = reader.ReadZString();
    m_PlanetsColonised = reader.Read<int32_t>();
    m_DamageDealt = reader.Read<float>();
}
