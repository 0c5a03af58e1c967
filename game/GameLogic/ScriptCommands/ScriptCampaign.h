#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// What a script keeps for a later mission, and the variables it assigns: the campaign's saved variables and the
// numbered slots of solar systems, groups and heroes, which outlive the level and travel in saves and in the
// campaign file.

/// SET and SETGLOBAL: assign a variable of the running script, or of the level's main script, by handing
/// "<variable> = <value>" to that script's evaluator; the value is an expression there and then. The statement's
/// texts are taken as written.
///
///     <command name="SET" variable="%round" value="%round + 1"/>
template <bool Global> class tScriptSet : public cScriptCommand
{
public:
    static constexpr auto NAME = Global ? "SETGLOBAL" : "SET";
    explicit tScriptSet(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {eScriptType::None, eScriptType::String, eScriptType::String})
    {
    }
    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;

private:
    void Assign(const CString& variable, const CString& value) const;
};
using cScriptSet = tScriptSet<false>;
using cScriptSetGlobal = tScriptSet<true>;

/// SAVEVARIABLE: copies a variable's value into the campaign's saved variables, under its name in lower case
/// without leading blanks; a second save of the name replaces the first. A name whose first character tells no kind
/// (%, $, ! or ^) saves an empty value, the function form telling the script log. The statement may compute the
/// name, and traces what it saved.
class cScriptSaveVariable : public tScriptForms<cScriptSaveVariable, CString>
{
public:
    static constexpr auto NAME = "SAVEVARIABLE";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"variable"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

/// SAVESYSTEM: the slot holds the named solar system afresh: its deployed groups, its planets and its asteroids
/// with ore.
class cScriptSaveSystem : public tScriptForms<cScriptSaveSystem, CString, int>
{
public:
    static constexpr auto NAME = "SAVESYSTEM";
    static constexpr std::array<std::string_view, 2> PARAMETERS = {"systemname", "slotnumber"};
    using tScriptForms::tScriptForms;
    void Run(const cValues& values, eScriptForm form);
};

namespace CampaignActions
{
void SaveEntity(eScriptForm, const CString& identifier, int number);
void ResetSlot(eScriptForm, int number);
} // namespace CampaignActions

/// SAVEENTITY: adds a live group, else a hero, to the slot, which it makes if need be. A name of neither is told
/// in the script log.
using cScriptSaveEntity = tScriptAction<"SAVEENTITY", CampaignActions::SaveEntity, "entityname", "slotnumber">;

/// RESETSLOT: empties the slot, which stays with its number.
using cScriptResetSlot = tScriptAction<"RESETSLOT", CampaignActions::ResetSlot, "slotnumber">;
