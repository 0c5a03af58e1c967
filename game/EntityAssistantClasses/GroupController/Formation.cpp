#include "game/EntityAssistantClasses/GroupController/Formation.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Entities/Ships/Ship.h"
#include "game/EntityAssistantClasses/GroupController/FormationTable.h"
#include "game/Settings/GameParameters.h"

#include <algorithm>

namespace
{
constexpr int POSITION_VALUES = 3;

// Parameter files hold floats: a whole-number setting is the value truncated toward zero.
int Truncate(float value)
{
    return FloatToInt(value);
}

CString ReadDisplayName(const cIASection& section)
{
    const cIASection* names = section.GetSection("Name");
    const cIAItem* english = names ? names->GetItem("english") : nullptr;
    if (!english || !english->HasValue(0) || english->IsNumber(0))
        return {};
    return english->GetString(0);
}
} // namespace

CString cFormation::GetSourceName(const cIASection& section)
{
    CString fileName = section.GetFileName();
    return fileName.IsEmpty() ? CString(cFormationTable::FILE_NAME) : fileName;
}

cFormation::cFormation(const cIASection& section, int index) : m_Key(section.GetName()), m_Index(index)
{
    m_Name = ReadDisplayName(section);
    const cIASection& aiMode = section.GetSectionOrEmpty("AIMode");
    m_Mode = Truncate(aiMode.GetFloat("Mode"));
    m_GuardDistance = static_cast<float>(Truncate(aiMode.GetFloat("GuardDistance")));

    for (const cIAItem& item : section.GetItems())
    {
        if (item.GetValueCount() < POSITION_VALUES || !item.IsNumber(0) || !item.IsNumber(1) || !item.IsNumber(2))
            throw cFileException(GetSourceName(section),
                                 CStringFormat("The position \"%s\" of the formation \"%s\" needs three numbers",
                                               item.GetName(), m_Key));
        m_Positions.Add({item.GetFloat(0), item.GetFloat(1), item.GetFloat(2)});
    }
}

tVec3<float> cFormation::GetShipOffset(int slot, const cShip& ship) const
{
    return GetShipOffset(slot, ship.GetClassSize());
}

tVec3<float> cFormation::GetShipOffset(int slot, int classSize) const
{
    if (m_Positions.IsEmpty())
        return Vec3Zero;
    const tParameterList<float>& multipliers = cGameParameters::Get().ShipFormationMultipliers;
    const float factor = classSize >= 0 && classSize < multipliers.GetCount() ? multipliers[classSize] : 1.0f;
    return m_Positions[std::clamp(slot, 0, m_Positions.GetCount() - 1)] * factor;
}

int cFormation::GetAIAttackMode() const
{
    switch (m_Mode)
    {
    case 1:
        return 0;
    case 2:
        return 1;
    default:
        return 2;
    }
}
