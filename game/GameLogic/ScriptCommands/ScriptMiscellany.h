#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Commands of their own: the music's level, the help topics that the help screen lists, the weapons of a ship, and
// whether an empire has lost everything of a type.

/// SETMUSICLEVEL: the music keeps to that level, or chooses by the battle again with -1; 1 by default.
class cScriptSetMusicLevel : public tScriptForms<cScriptSetMusicLevel, int>
{
public:
    static constexpr auto NAME = "SETMUSICLEVEL";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"level"};
    using tScriptForms::tScriptForms;
    static cValues Defaults() { return {1}; }
    void Run(const cValues& values, eScriptForm form);
};

/// SETPRODUCTIONINFO and SETRESEARCHINFO: whether the help screen lists its production or its research topic.
template <int Chapter> class tScriptSetHelpTopic : public tScriptForms<tScriptSetHelpTopic<Chapter>, bool>
{
public:
    static constexpr auto NAME = Chapter == 1 ? "SETPRODUCTIONINFO" : "SETRESEARCHINFO";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"value"};
    using tScriptForms<tScriptSetHelpTopic<Chapter>, bool>::tScriptForms;
    void Run(const std::tuple<bool>& values, eScriptForm form);
};

namespace MiscellanyActions
{
void SetSkyTessorEffekt(eScriptForm form, const CString& identifier, const CString& given);
} // namespace MiscellanyActions

/// SETSKYTESSOREFFEKT: every weapon of a group's first ship but those of the named pod type, in any case, is
/// destroyed and switched off; an empty name spares none. The statement takes the name in lower case, the function
/// form as written, so that capitals in it spare nothing.
using cScriptSetSkyTessorEffekt =
    tScriptAction<"SETSKYTESSOREFFEKT", MiscellanyActions::SetSkyTessorEffekt, "entityid", "weaponid">;

/// TYPEDESTROYED(empire, type): true when nothing in space of that type, hidden and dying things included, belongs
/// to the empire any more; true for an empire that does not exist. Both names in any case.
class cScriptTypeDestroyed : public tScriptQuery<cScriptTypeDestroyed, bool, CString, CString>
{
public:
    static constexpr auto NAME = "TYPEDESTROYED";
    using tScriptQuery::tScriptQuery;
    bool Run(const cValues& values);
};

using cScriptSetProductionInfo = tScriptSetHelpTopic<1>;
using cScriptSetResearchInfo = tScriptSetHelpTopic<2>;
