#include "game/Entities/Space/Camera/BaseCameraEntity.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

#include <algorithm>
#include <utility>

namespace
{
constexpr int COLOUR_COMPONENTS = 4;

frgba ReadColour(const cIAItem& item, const CString& fileName)
{
    if (item.GetValueCount() != COLOUR_COMPONENTS)
        throw cFileException(fileName,
                             CStringFormat("%s needs four values, red, green, blue and alpha", item.GetName()));
    const auto component = [&item](int index) { return static_cast<float>(FloatToInt(item.GetFloat(index))) / 255; };
    return {component(0), component(1), component(2), component(3)};
}
} // namespace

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
            m_StarMinColor = ReadColour(item, section.GetFileName());
        else if (name == "StarMaxColor")
            m_StarMaxColor = ReadColour(item, section.GetFileName());
    }
    if (m_StarMinCameraVelocity > m_StarMaxCameraVelocity)
        std::swap(m_StarMinCameraVelocity, m_StarMaxCameraVelocity);
}
