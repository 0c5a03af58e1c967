#include "game/GameLogic/ScriptCommands/ScriptLevelFlow.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/ScriptCommands/ScriptMessageParameters.h"
#include "game/GameLogic/World.h"

#include <optional>
#include <vector>

namespace
{
void Win(cWorld& world, const CString& message)
{
    world.m_FirstWinLoose = true;
    world.OnWin(message);
}

bool IsAnimating()
{
    const cWorld* world = cWorld::GetIfExists();
    return world && world->IsAnimMode();
}

/// Queues the request as the scene's mode asks. In a network game an identifier that the table lacks would end in
/// a warning box on every machine; there the script log hears of it instead.
void Queue(const CString& messageId, const std::vector<CString>& texts)
{
    cMessages& messages = cMessages::Get();
    if (!cGame::IsSinglePlayer() && (messageId.IsEmpty() || !messages.FindDefinition(messageId)))
    {
        ScriptLog.Write("Message: there is no advisor message \"%s\"", messageId);
        return;
    }
    if (IsAnimating())
        messages.AddScripted(messageId, texts);
    else
        messages.Add(messageId, texts);
}

} // namespace

void cScriptWin::Run(const cValues& values, eScriptForm form)
{
    cWorld* world = cWorld::GetIfExists();
    if (!world)
        return;
    const auto& [given, empireName] = values;
    if (form == eScriptForm::Function)
    {
        Win(*world, given);
        return;
    }
    const CString message = given.IsEmpty() ? CString(DEFAULT_MESSAGE) : given;
    if (empireName.IsEmpty())
    {
        for (cEmpire& empire : AllProducts<cEmpire>())
            empire.GetStatistics().m_Winner = true;
        Win(*world, message);
        return;
    }
    cEmpire* empire = FindNamed<cEmpire>(empireName);
    if (!empire)
        return;
    // Marked before the ending too, which may read the winners at once.
    empire->GetStatistics().m_Winner = true;
    if (empire == world->GetOwnEmpire())
        Win(*world, message);
    // The ending may have gone as far as the next level; the empire is looked up again.
    if (cEmpire* winner = FindNamed<cEmpire>(empireName))
        winner->GetStatistics().m_Winner = true;
}

void LevelFlowActions::Pause(eScriptForm)
{
    cGame::Get().PauseForMenu();
}

void LevelFlowActions::RestartLevel(eScriptForm)
{
    cGame::Get().RequestScriptRestart();
}

void LevelFlowActions::SetNextScenario(eScriptForm, const CString& levelName)
{
    cGameDataHolder::Get().SetNextLevelName(levelName, "SETNEXTSCENARIO");
}

cScriptMessage::cScriptMessage(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, cScriptMessageParameters::Signature())
{
}

bool cScriptMessage::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = false;
    std::vector<CString> texts(cScriptMessageParameters::TEXT_COUNT);
    for (size_t i = 0; i + 1 < texts.size() && i + 1 < arguments.size(); ++i)
        texts[i] = arguments[i + 1].GetString();
    Queue(arguments.empty() ? CString() : arguments[0].GetString(), texts);
    return true;
}

void cScriptMessage::Execute(const cScriptParameters& parameters)
{
    const cScriptMessageParameters values = cScriptMessageParameters::Read(GetEvaluator(), parameters);
    if (values.NamesOtherEmpire())
    {
        ScriptRunLog.Write("Message %s Az adott Empire (%s) NEM a Player-e (%s)", values.m_MessageId, *values.m_Empire,
                           cScriptMessageParameters::OwnEmpireName());
        cMessages::Get().AddShownElsewhere(values.m_MessageId);
        return;
    }
    values.WriteTrace(
        CString(IsAnimating() ? "ScriptMessage. InAnimmode ID: '" : "ScriptMessage. Not InAnimmode ID: '") +
        values.m_MessageId + "'");
    Queue(values.m_MessageId, values.m_Texts);
}
