#include "game/EntityAssistantClasses/SpyMissionServer.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/File.h"
#include "COMMON/System/InfAnalyzer/InfAnalyzer.h"

cSpyMissionServer::cSpyMissionServer()
{
    if (!FileExists(FILE_NAME))
        return;
    const cInfAnalyzer file(FILE_NAME, {.m_ThrowErrors = true});
    for (const cIASection& section : file.GetRootSection().GetSections())
    {
        cSpyMission mission;
        mission.Read(GetCount(), section);
        m_Missions.push_back(std::move(mission));
    }
}

const cSpyMission* cSpyMissionServer::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? &m_Missions[index] : nullptr;
}

const cSpyMission* cSpyMissionServer::FindMission(const CString& name) const
{
    for (const cSpyMission& mission : m_Missions)
        if (StringEqualsNoCase(mission.m_Name, name))
            return &mission;
    return nullptr;
}
