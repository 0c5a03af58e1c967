#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script switches on objects in space: whether a group fights by itself, whether it takes damage, whether it
// is seen, whether the computer player guards it, its name, and the tractor beam between two groups.

/// MAKEACTIVE and MAKEPASSIVE: a group fights by itself again, or no longer; other objects are not looked at.
template <bool Passive> class tScriptMakePassive : public tScriptForms<tScriptMakePassive<Passive>, CString>
{
public:
    static constexpr auto NAME = Passive ? "MAKEPASSIVE" : "MAKEACTIVE";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptMakePassive<Passive>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptMakeActive = tScriptMakePassive<false>;
using cScriptMakePassive = tScriptMakePassive<true>;

/// MAKEINVULON and MAKEINVULOFF: a group with its present ships, else any object in space, takes no damage, or
/// takes it again.
template <bool On> class tScriptMakeInvul : public tScriptForms<tScriptMakeInvul<On>, CString>
{
public:
    static constexpr auto NAME = On ? "MAKEINVULON" : "MAKEINVULOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptMakeInvul<On>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptMakeInvulOn = tScriptMakeInvul<true>;
using cScriptMakeInvulOff = tScriptMakeInvul<false>;

/// SETHIDDENON and SETHIDDENOFF: a group, else any object in space, leaves everybody's view, or comes back. A group
/// that hides stops where it is; one that comes back does not take up its old order.
template <bool On> class tScriptSetHidden : public tScriptForms<tScriptSetHidden<On>, CString>
{
public:
    static constexpr auto NAME = On ? "SETHIDDENON" : "SETHIDDENOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptSetHidden<On>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptSetHiddenOn = tScriptSetHidden<true>;
using cScriptSetHiddenOff = tScriptSetHidden<false>;

/// SETVISIBLEON and SETVISIBLEOFF: whether an empire sees a group, until the group's own sight rules say otherwise.
/// A statement without "empireid" means the player's empire; in a network game, where each machine has its own
/// player, every player's empire alike, so that all machines keep one state.
///
///     <command name="SETVISIBLEOFF" entityid="'raiders'" empireid="'earthlings'"/>
template <bool On> class tScriptSetVisible : public cScriptCommand
{
public:
    static constexpr auto NAME = On ? "SETVISIBLEON" : "SETVISIBLEOFF";
    explicit tScriptSetVisible(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {eScriptType::None, eScriptType::String, eScriptType::String})
    {
    }
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};
using cScriptSetVisibleOn = tScriptSetVisible<true>;
using cScriptSetVisibleOff = tScriptSetVisible<false>;

/// SETENTITYGUARDBYAION and SETENTITYGUARDBYAIOFF: marks a group, else a planet, as one that the computer player's
/// groups of its owner and allies may take under guard, or takes the mark away.
template <bool On> class tScriptSetEntityGuardByAI : public tScriptForms<tScriptSetEntityGuardByAI<On>, CString>
{
public:
    static constexpr auto NAME = On ? "SETENTITYGUARDBYAION" : "SETENTITYGUARDBYAIOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptSetEntityGuardByAI<On>, CString>::tScriptForms;
    void Run(const std::tuple<CString>& values, eScriptForm form);
};
using cScriptSetEntityGuardByAIOn = tScriptSetEntityGuardByAI<true>;
using cScriptSetEntityGuardByAIOff = tScriptSetEntityGuardByAI<false>;

namespace UnitStateActions
{
void SetEntityName(eScriptForm form, const CString& given, const CString& name);
void SetTracktorBeamOn(eScriptForm, const CString& identifier, const CString& targetIdentifier);
void SetTracktorBeamOff(eScriptForm, const CString& identifier);
} // namespace UnitStateActions

/// SETENTITYNAME: renames an object in space, else an empire; its identifier stays. One that names neither is told
/// in a white system line.
using cScriptSetEntityName = tScriptAction<"SETENTITYNAME", UnitStateActions::SetEntityName, "entityid", "name">;

/// SETTRACKTORBEAMON: the tractor beam's effect from the first ship of a live group to that of another. Nothing is
/// pulled; the beam is only seen.
using cScriptSetTracktorBeamOn =
    tScriptAction<"SETTRACKTORBEAMON", UnitStateActions::SetTracktorBeamOn, "entityid", "targetentityid">;

/// SETTRACKTORBEAMOFF: the first ship of a live group stops its tractor beam.
using cScriptSetTracktorBeamOff = tScriptAction<"SETTRACKTORBEAMOFF", UnitStateActions::SetTracktorBeamOff, "entityid">;
