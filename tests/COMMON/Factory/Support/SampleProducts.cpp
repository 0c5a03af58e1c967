#include "tests/COMMON/Factory/Support/SampleProducts.h"

namespace Sample
{
void cVessel::RegisterMembers(cMemberTable& members) const
{
    members.AddMember("Crew", &cVessel::m_Crew);
    members.AddCallback<&cVessel::OnHailed>("OnHailed");
    members.AddMember("Name", &cVessel::m_Name);
    members.AddMember("Tug", &cVessel::m_Tug);
}

void cTug::RegisterMembers(cMemberTable& members) const
{
    cVessel::RegisterMembers(members);
    members.AddMember("Moored", &cTug::m_IsMoored);
    members.AddMember("Fuel", &cTug::m_Fuel);
    members.AddMember("Position", &cTug::m_Position);
    members.AddMember<cTug>("Heading", [](cTug& tug) -> auto& { return tug.m_Course.m_Heading; });
    members.AddMember("Duty", &cTug::m_Duty);
    members.AddEmptyMember("Spare");
    members.AddMember("Cargo", &cTug::m_Cargo);
    members.AddMember("Berths", &cTug::m_Berths);
    members.AddMember("Lamps", &cTug::m_Lamps);
    members.AddMember("Tanks", &cTug::m_Tanks);
    members.AddMember("Ports", &cTug::m_Ports);
    members.AddMember("Route", &cTug::m_Route);
    members.AddMember("Buoys", &cTug::m_Buoys);
    members.AddMember("Towed", &cTug::m_Towed);
}

void cTug::Fill()
{
    m_Crew = 7;
    m_Name = "abc";
    m_IsMoored = true;
    m_Fuel = 1.5f;
    m_Position = {1, 2, -2};
    m_Course.m_Heading = {0.5f, 4};
    m_Duty = eDuty::Towing;
    m_Berths = {1, -2};
    m_Lamps = {true, false};
    m_Tanks = {2};
    m_Ports = {"a", ""};
    m_Route = {{0, 1, 2}};
    m_Buoys = {{4, 1}};
}

void RegisterClasses()
{
    RegisterProductClasses<cBarge, cBuoy, cTug>();
}
} // namespace Sample
