#include "game/Entities/Space/Camera/BaseCameraEntity.h"

#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <utility>

void cBaseCameraEntity::ReadParameters(const cIASection& section)
{
    cBaseEntity::ReadParameters(section);
    for (const cIAItem& item : section.GetItems())
    {
        const CString& name = item.GetName();
        if (name == "StarNum")
            m_StarNum = std::max(item.GetInt(0), 0);
        else if (name == "StarBoxSize")
            m_StarBoxSize = std::max(item.GetFloat(0), 0.0f);
        else if (name == "StarMinCameraVelocity")
            m_StarMinCameraVelocity = std::max(item.GetFloat(0), 0.0f);
        else if (name == "StarMaxCameraVelocity")
            m_StarMaxCameraVelocity = std::max(item.GetFloat(0), 0.0f);
        else if (name == "StarLength")
            m_StarLength = std::max(item.GetFloat(0), 0.0f);
        else if (name == "StarMinColor")
            m_StarMinColor = InfItemToFrgba(item);
        else if (name == "StarMaxColor")
            m_StarMaxColor = InfItemToFrgba(item);
    }
    if (m_StarMinCameraVelocity > m_StarMaxCameraVelocity)
        std::swap(m_StarMinCameraVelocity, m_StarMaxCameraVelocity);
}
