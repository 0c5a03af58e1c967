#include "game/Entities/Core/BaseMobileEntity.h"

#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"

void cBaseMobileEntity::ReadParameters(const cIASection& section)
{
    cBaseControllableEntity::ReadParameters(section);
    m_Invention = section.RequireItem("Invention").GetString();
    m_Invention.MakeLower();
    m_Speed = section.RequireItem("Speed").GetFloat();
    m_SpeedAcceleration = section.RequireItem("SpeedAcceleration").GetFloat();
    m_RotateSpeed = section.RequireItem("RotateSpeed").GetFloat();
    m_RollSpeed = section.RequireItem("RollSpeed").GetFloat();
    section.Read("StartStopAnim", m_StartStopAnim);
    section.Read("StartStopAnimSpeed", m_StartStopAnimSpeed);
    m_LoopAnimTrack.clear();
    if (const cIAItem* tracks = section.GetItem("LoopAnimTrack"))
        for (const cIAValue& value : *tracks)
            m_LoopAnimTrack.push_back(value.As<CString>());
}
