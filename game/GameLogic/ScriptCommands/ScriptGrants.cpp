#include "game/GameLogic/ScriptCommands/ScriptGrants.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"

namespace
{
/// The category of money that scripts give, in the empire's accounts.
constexpr int SCRIPT_MONEY = 7;
} // namespace

void cScriptAddMoney::Run(const cValues& values, eScriptForm form)
{
    const auto& [identifier, amount] = values;
    const CString empireName = form == eScriptForm::Statement ? StringToLower(identifier) : identifier;
    cEmpire* empire = FindLiveNamed<cEmpire>(empireName);
    if (!empire)
    {
        if (form == eScriptForm::Statement)
            LogEntityNotFound(empireName, UNIT);
        return;
    }
    MultiLog.Write("AddMoney --- cScriptAddMoney::smtEvalFunc");
    empire->AddMoney(amount, SCRIPT_MONEY, true);
}
