#include "COMMON/Velloc/ControlFactory.h"

#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Logs.h"
#include "COMMON/Velloc/VellocScreen.h"

namespace
{
template <class Control> std::unique_ptr<cVellocControl> Make(const cIASection& block, cVellocScreen& screen, int index)
{
    return std::make_unique<Control>(block, screen, index);
}

struct cControlType
{
    std::string_view m_Name;
    decltype(&Make<cVellocControl>) m_Make;
};

constexpr std::initializer_list<cControlType> CONTROL_TYPES = {};
} // namespace

std::unique_ptr<cVellocControl> CreateControl(const cIASection& block, cVellocScreen& screen, int index)
{
    const cIAItem* typeItem = block.GetItem("type");
    if (!typeItem)
        return nullptr;

    for (const cControlType& type : CONTROL_TYPES)
    {
        if (typeItem->GetString() == type.m_Name)
            return type.m_Make(block, screen, index);
    }
    DebugLog.Write("Control %s of screen %s has the unknown type \"%s\"", block.GetName(), screen.m_Name,
                   typeItem->GetString());
    return nullptr;
}
