#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Harming and removing objects. Neither command logs a name that finds nothing, but DESTRUCT's function form.

/// DAMAGEENTITY (name, percent, ship, with effect, target): damage of a whole per cent (held within 0 and 100) of
/// the maximum hit points of a group, else of an object in space, and up to 3 per cent of it to the pods. A group
/// shares it out among its ships, or with a ship number (counted round the group, from its end when negative) one
/// ship takes it all; the statement's -1, its default, is the whole group, and the function form always names a ship.
/// "target" other than 0, 1 or 2 spares a group; other objects are damaged whatever it says, and by the function
/// form always with the effect.
///
///     <command name="DAMAGEENTITY" entityid="'Beacon'" percent="10" witheffekt="false"/>
class cScriptDamageEntity : public tScriptForms<cScriptDamageEntity, CString, int, int, bool, int>
{
public:
    static constexpr auto NAME = "DAMAGEENTITY";
    static constexpr std::array<std::string_view, 5> PARAMETERS = {"entityid", "percent", "shipnr", "witheffekt",
                                                                   "target"};
    using tScriptForms::tScriptForms;

    static cValues Defaults();
    void Run(const cValues& values, eScriptForm form);
};

/// DESTRUCT (name, detonation, wreck): a group's ships die one by one (detonation), leaving wrecks only when asked,
/// or are deleted at once, each leaving a wreck when asked; another object in space takes damage of its full hit
/// points (detonation) or is deleted; a hero is deleted. The statement's detonation gives every dying ship its full
/// dying sequence. The function form logs a name that finds nothing.
///
///     <command name="DESTRUCT" entityid="'Pirates'" detonation="true" wreckcreate="true"/>
class cScriptDestruct : public tScriptForms<cScriptDestruct, CString, bool, bool>
{
public:
    static constexpr auto NAME = "DESTRUCT";
    static constexpr std::array<std::string_view, 3> PARAMETERS = {"entityid", "detonation", "wreckcreate"};
    using tScriptForms::tScriptForms;

    static cValues Defaults();
    void Run(const cValues& values, eScriptForm form);
};
