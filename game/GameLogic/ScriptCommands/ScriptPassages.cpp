#include "game/GameLogic/ScriptCommands/ScriptPassages.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

#include <optional>

template <bool Open> bool tScriptWormhole<Open>::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue&)
{
    if (arguments.empty())
        return false;
    if (cJumpNode* node = FindNamed<cJumpNode>(arguments[0].GetString()))
        node->m_Active = Open;
    return true;
}

template <bool Open> void tScriptWormhole<Open>::Execute(const cScriptParameters& parameters)
{
    std::optional<CString> name;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
        if (StringEqualsNoCase(parameters[index], "wormholeid"))
            name = StringToLower(GetEvaluator().EvalString(parameters[index + 1].View()));
    for (cJumpNode& node : AllProducts<cJumpNode>())
        if (!name || node.GetStringID() == *name)
            node.m_Active = Open;
}

template class tScriptWormhole<false>;
template class tScriptWormhole<true>;

bool PassageAnswers::CanTerraform(const CString& name)
{
    const cPlanet* planet = FindNamed<cPlanet>(name);
    return planet && planet->CanStartTerraforming();
}

bool PassageAnswers::CanReverseTerraform(const CString& name)
{
    const cPlanet* planet = FindNamed<cPlanet>(name);
    return planet && planet->CanReverseTerraform();
}

template <bool Signed>
void tScriptEntitySigned<Signed>::Run(const typename tScriptEntitySigned::cValues& values, eScriptForm form)
{
    const CString& identifier = std::get<0>(values);
    cSpaceEntity* entity = FindNamed<cGroup>(identifier);
    if (!entity && (Signed || form == eScriptForm::Statement))
        entity = FindNamed<cSpaceEntity>(identifier);
    if (entity)
        entity->m_Signed = Signed;
}

template class tScriptEntitySigned<false>;
template class tScriptEntitySigned<true>;
