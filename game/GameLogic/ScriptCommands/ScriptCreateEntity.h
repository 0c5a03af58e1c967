#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

/// CREATEENTITY: brings a new object into the running game from a type definition under game_inf/bases: a hero of
/// the owner; for a ship type, a group of that many ships in a formation, moved to free space near the start; any
/// other object in space by itself; any other type created and left unstarted. Ship i is named "S<i>_<id>".
///
///     <command name="CREATEENTITY" id="'Raiders'" baseid="'Corvette'" ownerid="'pirates'"
///              startpos="VECTOR(4000, 0, 0)" needednrofships="3" solarsystem="'Vasal'"/>
///
/// The 27 values, in the function form's order, with what the statement takes for one that it leaves out:
///
/// | value | absent | | value | absent |
/// |---|---|---|---|---|
/// | "id" | empty: refused | | "xp" | 0, not used |
/// | "baseid" | empty: refused | | "startrot" | (0, 0, 0), the axis of the turn |
/// | "ownerid" | "earthlings" | | "startrotangle" | 0, in radians |
/// | "name" | empty | | "startscale" | (1, 1, 1) |
/// | "startpos" | (0, 0, 0) | | "visible" | false |
/// | "formation" | "WEDGE3D" | | "upkeepmultiplier" | 1 |
/// | "needednrofships" | 1 | | "herotype" | 0 |
/// | "disableaicontrol" | false | | "searchfreepos" | true |
/// | "hidden" | false | | "heroface" | 0 |
/// | "pathfinding" | true | | "script" | empty |
/// | "solarsystem" | the one on view | | "canrefill" | false |
/// | "raceid" | empty, not used | | "isforai" | true |
/// | "rank" | 1 | | "mainhero" | false |
/// | | | | "herohead" | empty |
///
/// A group holds at most 11 ships; a larger wish is logged and gets 11. "visible" shows the group to every empire
/// that a human player leads, alike on every machine; without "solarsystem" a network game uses its first solar
/// system, since each machine shows its own. Nothing is created when the owner, the identifier or the type is
/// missing, and a type that cannot be read leaves no object behind. The statement and function forms differ in their
/// log lines and where the rank is set; the function form also places the ships on their formation at once.
class cScriptCreateEntity
    : public tScriptForms<cScriptCreateEntity, CString, CString, CString, CString, tVec3<float>, CString, float, bool,
                          bool, bool, CString, CString, float, float, tVec3<float>, float, tVec3<float>, bool, float,
                          float, bool, float, CString, bool, bool, bool, CString>
{
public:
    static constexpr auto NAME = "CREATEENTITY";
    static constexpr auto UNIT = "Script/ScriptCreateEntity";
    static constexpr std::array<std::string_view, 27> PARAMETERS = {"id",
                                                                    "baseid",
                                                                    "ownerid",
                                                                    "name",
                                                                    "startpos",
                                                                    "formation",
                                                                    "needednrofships",
                                                                    "disableaicontrol",
                                                                    "hidden",
                                                                    "pathfinding",
                                                                    "solarsystem",
                                                                    "raceid",
                                                                    "rank",
                                                                    "xp",
                                                                    "startrot",
                                                                    "startrotangle",
                                                                    "startscale",
                                                                    "visible",
                                                                    "upkeepmultiplier",
                                                                    "herotype",
                                                                    "searchfreepos",
                                                                    "heroface",
                                                                    "script",
                                                                    "canrefill",
                                                                    "isforai",
                                                                    "mainhero",
                                                                    "herohead"};
    /// At most this many ships in a group of the command: one more adds without the group's complaint.
    static constexpr int MAX_SHIPS = 11;

    using tScriptForms::tScriptForms;

    static cValues Defaults();
    void Execute(const cScriptParameters& parameters) override;
    bool Run(const cValues& values, eScriptForm form);

private:
    bool m_SolarSystemGiven = false; ///< Of the statement that runs.
};
