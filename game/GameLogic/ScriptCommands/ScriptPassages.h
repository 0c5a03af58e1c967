#pragma once

#include "game/GameLogic/ScriptCommands/ScriptForms.h"

// Jump nodes opened and closed, planets' terraforming asked about, objects marked as signed. A name that finds no
// object of the class looked at changes nothing and logs nothing.

/// DISABLEWORMHOLE and ENABLEWORMHOLE: close or open a jump node, and with it the passage both ways. The function
/// form takes the first node of the name; the statement every node of it, or every node of the game without one.
///
///     <command name="DISABLEWORMHOLE" wormholeid="'Gate_Vasal'"/>     <command name="ENABLEWORMHOLE"/>
template <bool Open> class tScriptWormhole : public cScriptCommand
{
public:
    static constexpr auto NAME = Open ? "ENABLEWORMHOLE" : "DISABLEWORMHOLE";
    explicit tScriptWormhole(CScriptFunctions& registry)
        : cScriptCommand(registry, NAME, {eScriptType::None, eScriptType::String})
    {
    }

    bool smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result) override;
    void Execute(const cScriptParameters& parameters) override;
};

using cScriptDisableWormhole = tScriptWormhole<false>;
using cScriptEnableWormhole = tScriptWormhole<true>;

namespace PassageAnswers
{
bool CanTerraform(const CString& name);
bool CanReverseTerraform(const CString& name);
} // namespace PassageAnswers

/// CANTERRAFORM: whether the planet could start a terraforming now; false for no planet.
using cScriptCanTerraform = tScriptAnswer<"CANTERRAFORM", PassageAnswers::CanTerraform>;
/// CANREVERSETERRAFORM: whether the planet could be terraformed back now; false for no planet.
using cScriptCanReverseTerraform = tScriptAnswer<"CANREVERSETERRAFORM", PassageAnswers::CanReverseTerraform>;

/// ENTITYSETSIGNEDOFF and ENTITYSETSIGNEDON: a group, else any object in space, loses or gets the signed mark, by
/// which every empire sees a group and the star map marks it. The function form of ...OFF looks at groups only.
template <bool Signed> class tScriptEntitySigned : public tScriptForms<tScriptEntitySigned<Signed>, CString>
{
public:
    static constexpr auto NAME = Signed ? "ENTITYSETSIGNEDON" : "ENTITYSETSIGNEDOFF";
    static constexpr std::array<std::string_view, 1> PARAMETERS = {"entityid"};
    using tScriptForms<tScriptEntitySigned<Signed>, CString>::tScriptForms;

    void Run(const typename tScriptEntitySigned::cValues& values, eScriptForm form);
};
using cScriptEntitySetSignedOff = tScriptEntitySigned<false>;
using cScriptEntitySetSignedOn = tScriptEntitySigned<true>;
