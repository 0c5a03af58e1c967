#include "game/GameLogic/ScriptCommands/ScriptParameterGiven.h"

#include "COMMON/Datatypes/StringHelper.h"

bool IsParameterGiven(const cScriptParameters& parameters, std::string_view name)
{
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
        if (StringToLower(parameters[index].Str()) == name)
            return true;
    return false;
}
