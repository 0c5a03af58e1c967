#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What mission scripts ask about empires. Function forms; the statements of GETEMPIRERACE and GETEMPIRERELATION
// evaluate their parameters and change nothing.

namespace EmpireAnswers
{
float ContinousIncome(const CString& empire);
CString Race(const CString& empire);
CString Relation(const CString& empire, const CString& target);
float Money(const CString& empire);
float ResearchLimit();
CString PlayerEmpireID();
float ResearchPoints(const CString& empire);
float SpentResearchPoints(const CString& empire);
float StolenTechnologies(const CString& empire);
float TechLevel(const CString& empire);
float Upkeep(const CString& name);
} // namespace EmpireAnswers

/// GETCONTINOUSINCOME(empire): money per second; 0 for no such empire.
using cScriptGetContinousIncome = tScriptAnswer<"GETCONTINOUSINCOME", EmpireAnswers::ContinousIncome>;
/// GETMONEY(empire): its money.
using cScriptGetMoney = tScriptAnswer<"GETMONEY", EmpireAnswers::Money>;
/// GETMULTIPLAYERRESEARCHLIMIT(): the research-point limit of the network game, -1 for none, 0 before one was set.
using cScriptGetMultiPlayerResearchLimit = tScriptAnswer<"GETMULTIPLAYERRESEARCHLIMIT", EmpireAnswers::ResearchLimit>;
/// GETPLAYEREMPIREID(): the identifier of this machine's player's empire. This machine's own answer.
using cScriptGetPlayerEmpireID = tScriptAnswer<"GETPLAYEREMPIREID", EmpireAnswers::PlayerEmpireID>;
/// GETRESEARCHPOINTS(empire): its stored research points.
using cScriptGetResearchPoints = tScriptAnswer<"GETRESEARCHPOINTS", EmpireAnswers::ResearchPoints>;
/// GETSPENTRESEARCHPOINTS(empire): what its researched inventions cost, summed afresh.
using cScriptGetSpentResearchPoints = tScriptAnswer<"GETSPENTRESEARCHPOINTS", EmpireAnswers::SpentResearchPoints>;
/// GETSTOLENTECHNOLOGIESNUMBER(empire): how many technologies it has stolen.
using cScriptGetStolenTechnologiesNumber =
    tScriptAnswer<"GETSTOLENTECHNOLOGIESNUMBER", EmpireAnswers::StolenTechnologies>;
/// GETTECHLEVEL(empire): its technical level, 1 or more.
using cScriptGetTechLevel = tScriptAnswer<"GETTECHLEVEL", EmpireAnswers::TechLevel>;
/// GETUPKEEP(name): the upkeep of a hero, a group or a planet, tried in that order.
using cScriptGetUpkeep = tScriptAnswer<"GETUPKEEP", EmpireAnswers::Upkeep>;

/// GETEMPIRERACE(empire): the identifier of its race.
class cScriptGetEmpireRace : public tScriptAnswer<"GETEMPIRERACE", EmpireAnswers::Race>
{
public:
    using tScriptAnswer::tScriptAnswer;

    void Execute(const cScriptParameters& parameters) override;
};

/// GETEMPIRERELATION(empire, target): "WAR", "NEUTRAL" or "ALLIANCE", by the first empire's own entry; empty for one
/// empire twice or a missing one.
class cScriptGetEmpireRelation : public tScriptAnswer<"GETEMPIRERELATION", EmpireAnswers::Relation>
{
public:
    using tScriptAnswer::tScriptAnswer;

    void Execute(const cScriptParameters& parameters) override;
};
