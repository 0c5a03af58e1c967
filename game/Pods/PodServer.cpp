#include "game/Pods/PodServer.h"

#include "COMMON/Datatypes/StringHelper.h"

#include <array>

namespace
{
struct cPodTypeRun
{
    int m_Category;
    std::initializer_list<const char*> m_Names;
};

// The vocabulary in identifier order, as runs of one category. Names are spelled as the data spells them.
const std::array<cPodTypeRun, 23> PodTypeRuns = {{
    {PODCAT_POD,
     {"Drive pod",
      "Drive pod real",
      "Scanner pod",
      "Thruster pod",
      "Shield pod",
      "Fighter Shield pod",
      "Field pod",
      "Computer pod",
      "ECM pod",
      "EMP pod",
      "Ship manipulator pod",
      "Cloak pod",
      "Armor pod",
      "Armor pod real",
      "Armor pod quellan",
      "Hull pod",
      "Special armor pod",
      "Quellan HQ protection",
      "Special computer pod",
      "Special pod (extended fuel tanks)",
      "Repair pod",
      "Repair pod2",
      "Repair pod quellan",
      "Special pod (space mines)",
      "Special pod (space drones)",
      "Special pod (space drones2)",
      "Special pod (wormhole creator)",
      "Special pod (wormhole inhibitor)",
      "Special pod (computer symbiosis)",
      "Special pod (jump signaller)",
      "ProbeLifeTimeImprover",
      "Countermeasure pod",
      "Fighter armor pod",
      "Corvette armor pod",
      "Marine training",
      "Fighter damage pod"}},
    {PODCAT_EMPIRE, {"Formation training"}},
    {PODCAT_POD, {"Varek invention", "Unknown invention"}},
    {PODCAT_WEAPON, {"Varek Fighter weapon", "Varek Corvette weapon", "Varek Cruiser weapon", "VarekBase weapon"}},
    {PODCAT_POD, {"Barrel_attachment"}},
    {PODCAT_WEAPON,
     {"Varek cannon", "Varek turret", "Varek blaster", "Kamikaze weapon", "Infector weapon", "QuellanHQBase weapon",
      "Monster weapon", "Laser cannon", "Laser turret", "Laser blaster", "Ion cannon", "Ion turret", "Ion blaster"}},
    {PODCAT_PLANET, {"Ion planetary gun", "Ion planetary gun_2"}},
    {PODCAT_POD,
     {"Ion extension (target locking)", "Ion extension (superlens)", "Ion extension (optoelectr. feedback)",
      "Ion extension (weapon overcharge)", "Ion extension (cooling)", "Ion extension (death ray)"}},
    {PODCAT_WEAPON, {"Proton cannon", "Proton turret", "Proton blaster"}},
    {PODCAT_PLANET, {"Proton planetary gun", "Proton planetary gun_2"}},
    {PODCAT_POD,
     {"Proton extension (cont. feedback control)", "Proton extension (large scale feedback)",
      "Proton extension (superconductor)", "Proton extension (sub-dim particle tech)",
      "Proton extension (pulsed accelerator)", "Proton extension (am accelerator)", "Proton extension (organic)",
      "Proton extension (organic shell)", "Proton extension (image filter)"}},
    {PODCAT_WEAPON, {"Quantum cannon", "Quantum turret", "Quantum blaster"}},
    {PODCAT_PLANET, {"Quantum planetary gun", "Quantum planetary gun_2"}},
    {PODCAT_POD,
     {"Quantum extension (chaotic feedback)", "Quantum extension (long range cohesion)",
      "Quantum extension (cannon refinement)", "Quantum extension (platform enchancement)",
      "Quantum extension (optoelectronic feedback)", "Quantum extension (cold pl-m conversion)",
      "Quantum extension (enwidened quantum web)", "Quantum extension (acidic core)",
      "Quantum extension (advanced accelerator)"}},
    {PODCAT_WEAPON, {"Launcher missile", "Launcher rocket", "Launcher torpedo"}},
    {PODCAT_PLANET, {"Missile planetary gun", "Missile planetary gun_2"}},
    {PODCAT_POD,
     {"Missile, rocket and bomb extension (fusion warheads)", "Missile, rocket and bomb extension (heavy warheads)",
      "Missile, rocket and bomb extension (acidic warheads)", "Missile extension (long range homing tech)",
      "Missile and rocket extension (improved propulsion technics)", "Missile and rocket extension (armored warheads)",
      "Missile and rocket extension (the crippling missile)", "Rocket extension (gravity rocket)"}},
    {PODCAT_PLANET,
     {"local_morale",
      "local_morale_2",
      "local_morale_3",
      "local_prod1",
      "local_prod2",
      "local_prod2_2",
      "local_prod2_3",
      "local_prod2_4",
      "local_popgrowth",
      "local_maxpop",
      "local_maxpop2",
      "local_maxpop2_2",
      "local_maxpop3_2",
      "local_shield",
      "local_ecm",
      "local_emp",
      "local_startrank",
      "local_killoff_reducer",
      "local_killoff_reducer2",
      "local_marine_defense",
      "code_terraform"}},
    {PODCAT_EMPIRE,
     {"global_morale1", "global_morale2", "global_morale3", "global_prod1", "global_prod2", "global_prod3",
      "global_prod4", "global_popgrowth", "global_popgrowth2", "global_popgrowth3", "global_popgrowth4",
      "global_maxpop", "global_maxpop2", "global_startrank", "global_planet_shield"}},
    {PODCAT_PLANET, {"global_killoff_reducer", "global_antidote"}},
    {PODCAT_POD, {"Satellite controller"}},
    {PODCAT_EMPIRE, {"global_tax",         "vault",
                     "global_trade1",      "global_research1",
                     "global_research2",   "global_upkeep",
                     "global_mine",        "global_reflexes",
                     "global_shiprepair",  "local_terraform",
                     "Colonization pod",   "Fighter_formation1",
                     "Fighter_formation2", "racial_spy",
                     "racial_popgrowth",   "racial_production",
                     "racial_research",    "racial_researchpoint",
                     "racial_regen",       "racial_autoterraform",
                     "racial_tax",         "racial_trade",
                     "racial_xp",          "racial_upkeep",
                     "script_popgrowth",   "script_prod",
                     "script_morale",      "spy_info_success",
                     "spy_caught",         "spy_defensive",
                     "spy_defensive2",     "spy_sabotage_success",
                     "spy_success",        "spy_assassin_success",
                     "spy_prop_success",   "spy_steal_success",
                     "spy_info_time",      "spy_defensive_fix"}},
    {PODCAT_POD,
     {"tarvo_cannon_stunchance", "tarvo_turret_stunchance", "tarvo_blaster_stunchance",
      "tarvo_varek_weapon_stunchance"}},
}};
} // namespace

cPodServer::cPodServer()
{
    for (const cPodTypeRun& run : PodTypeRuns)
        for (const char* name : run.m_Names)
        {
            const int id = m_Descriptions.GetCount();
            m_Descriptions.Add(StringToUpper(name), cPodDescription(id, run.m_Category, name));
        }
}

const cPodServer::cPodDescription* cPodServer::FindDescription(const CString& name) const
{
    if (name.IsEmpty())
        return nullptr;
    return m_Descriptions.Find(std::string_view(StringToUpper(name)));
}
