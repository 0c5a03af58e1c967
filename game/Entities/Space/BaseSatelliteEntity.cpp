#include "game/Entities/Space/BaseSatelliteEntity.h"

#include "COMMON/System/InfAnalyzer/IASection.h"

void cBaseSatelliteEntity::ReadParameters(const cIASection& section)
{
    cBaseSpaceEntity::ReadParameters(section);
    struct cNumberKey
    {
        const char* m_Key;
        float cBaseSatelliteEntity::*m_Field;
    };
    static constexpr cNumberKey NUMBERS[] = {
        {"MinRadius", &cBaseSatelliteEntity::m_MinRadius},
        {"MaxRadius", &cBaseSatelliteEntity::m_MaxRadius},
        {"MinRoll", &cBaseSatelliteEntity::m_MinRoll},
        {"MaxRoll", &cBaseSatelliteEntity::m_MaxRoll},
        {"MinAngularVelocity", &cBaseSatelliteEntity::m_MinAngularVelocity},
        {"MaxAngularVelocity", &cBaseSatelliteEntity::m_MaxAngularVelocity},
    };
    // Unlike the other keys, these are matched with their case.
    for (const cIAItem& item : section.GetItems())
    {
        const CString& name = item.GetName();
        if (name == "BaseObjName")
            m_BaseObjName = item.GetString(0);
        else if (name == "WingAnimTrack")
            m_WingAnimTrack = item.GetString(0);
        else if (name == "Launch")
            m_Launch = item.GetFloat(0) / STEPS_PER_SECOND;
        else
            for (const cNumberKey& key : NUMBERS)
                if (name == key.m_Key)
                    this->*key.m_Field = item.GetFloat(0);
    }
}
