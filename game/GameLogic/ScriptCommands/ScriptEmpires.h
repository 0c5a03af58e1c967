#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

class cEmpire;

// What a script sets of an empire: its relations, its money and research figures, the research of its inventions,
// its heroes and spies, and its sight of a solar system. An empire or object that is not found changes nothing.

/// SETEMPIRERELATIONALLY, SETEMPIRERELATIONNEUTRAL and SETEMPIRERELATIONWAR: the relation between two empires, on
/// both sides, and what each of them wants. The player hears of a change of his own empire's relation.
template <int Relation>
class tScriptSetEmpireRelation : public tScriptForms<tScriptSetEmpireRelation<Relation>, CString, CString>
{
public:
    static constexpr auto NAME = Relation == 2   ? "SETEMPIRERELATIONALLY"
                                 : Relation == 1 ? "SETEMPIRERELATIONNEUTRAL"
                                                 : "SETEMPIRERELATIONWAR";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"empireid", "targetempireid"};
    using tScriptForms<tScriptSetEmpireRelation<Relation>, CString, CString>::tScriptForms;
    void Run(const std::tuple<CString, CString>& values, eScriptForm form);
};
using cScriptSetEmpireRelationWar = tScriptSetEmpireRelation<0>;
using cScriptSetEmpireRelationNeutral = tScriptSetEmpireRelation<1>;
using cScriptSetEmpireRelationAlly = tScriptSetEmpireRelation<2>;

/// SETMONEY, SETCONTINOUSINCOME, SETRESEARCHPOINTS and SETTRADERCASHINMISSION: one figure of an empire, written as
/// given, with nothing booked in its statistics.
template <class Row> class tScriptSetEmpireFigure : public tScriptForms<tScriptSetEmpireFigure<Row>, CString, float>
{
public:
    static constexpr auto NAME = Row::NAME;
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"empireid", "value"};
    using tScriptForms<tScriptSetEmpireFigure<Row>, CString, float>::tScriptForms;
    void Run(const std::tuple<CString, float>& values, eScriptForm form);
};

struct cMoneyRow
{
    static constexpr auto NAME = "SETMONEY";
    static float& Of(cEmpire& empire);
};
struct cContinousIncomeRow
{
    static constexpr auto NAME = "SETCONTINOUSINCOME";
    static float& Of(cEmpire& empire);
};
struct cResearchPointsRow
{
    static constexpr auto NAME = "SETRESEARCHPOINTS";
    static float& Of(cEmpire& empire);
};
struct cTradersIncomeRow
{
    static constexpr auto NAME = "SETTRADERCASHINMISSION";
    static float& Of(cEmpire& empire);
};
using cScriptSetMoney = tScriptSetEmpireFigure<cMoneyRow>;
using cScriptSetContinousIncome = tScriptSetEmpireFigure<cContinousIncomeRow>;
using cScriptSetResearchPoints = tScriptSetEmpireFigure<cResearchPointsRow>;
using cScriptSetTraderCashInMission = tScriptSetEmpireFigure<cTradersIncomeRow>;

namespace EmpireActions
{
void SetInventionStatus(eScriptForm form, const CString& empireName, const CString& identifier, int given);
void SetInventionPercentage(eScriptForm, const CString& empireName, const CString& identifier, float value);
void MoveHeroPool(eScriptForm, const CString& identifier);
} // namespace EmpireActions

/// SETINVENTIONSTATUS: puts the empire's own copy of an invention into a research state, 0 to 5, without asking for
/// its prerequisites or price. A state outside them is 0 in the function form and nothing in the statement.
using cScriptSetInventionStatus =
    tScriptAction<"SETINVENTIONSTATUS", EmpireActions::SetInventionStatus, "empireid", "inventionid", "status">;

/// SETINVENTIONPERCENTAGE: how much of the research of the invention that the empire researches is done; 0 or less
/// throws it back to its start, 100 or more finishes it, and the empire goes on with its queue.
using cScriptSetInventionPercentage =
    tScriptAction<"SETINVENTIONPERCENTAGE", EmpireActions::SetInventionPercentage, "empireid", "inventionid", "value">;

/// MOVEHEROPOOL: a hero leaves what it leads and is free at once, healed and home.
using cScriptMoveHeroPool = tScriptAction<"MOVEHEROPOOL", EmpireActions::MoveHeroPool, "heroid">;

/// STARTSPYING: a spy group, taken from the computer player, runs a mission of game_inf/SpyMissions.inf against a
/// target, a ship standing for its group. A mission name that the file lacks is told in the script log and, outside
/// a network game, in a message box; the function form then answers false. A group whose target is missing is not
/// taken from the computer player.
class cScriptStartSpying : public tScriptForms<cScriptStartSpying, CString, CString, CString>
{
public:
    static constexpr auto NAME = "STARTSPYING";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "targetentityid", "action"};
    using tScriptForms::tScriptForms;
    bool Run(const cValues& values, eScriptForm form);
};

/// RECONSYSTEM: an empire and its allies see a solar system for so many seconds of game time, 30 by default.
class cScriptReconSystem : public tScriptForms<cScriptReconSystem, CString, CString, float>
{
public:
    static constexpr auto NAME = "RECONSYSTEM";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"empireid", "targetsystemid", "time"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {CString(), CString(), 30.0F}; }
    void Run(const cValues& values, eScriptForm form);
};
