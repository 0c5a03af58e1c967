#include "game/GameLogic/ScriptCommands/ScriptLevelFlow.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/Entities/Empire/Empire.h"
#include "game/Entities/Empire/EmpireStatistics.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/Messages.h"
#include "game/GameLogic/ScriptCommands/ScriptLookup.h"
#include "game/GameLogic/World.h"

#include <optional>
#include <vector>

namespace
{
constexpr int MESSAGE_ARGUMENTS = 11;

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

/// The parameter's number, 0 to 9, of "param0" to "param9"; none for another name.
std::optional<size_t> TextNumber(const CString& name)
{
    if (name.GetLength() == 6 && name.StartsWith("param") && name[5] >= '0' && name[5] <= '9')
        return static_cast<size_t>(name[5] - '0');
    return std::nullopt;
}

CString OwnEmpireName()
{
    const cWorld* world = cWorld::GetIfExists();
    const cEmpire* own = world ? world->GetOwnEmpire() : nullptr;
    return own ? own->GetName() : CString();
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
    if (empire == world->GetOwnEmpire())
        Win(*world, message);
    // The ending may have gone as far as the next level; the empire is looked up again.
    if (cEmpire* winner = FindNamed<cEmpire>(empireName))
        winner->GetStatistics().m_Winner = true;
}

void cScriptPause::Run(const cValues&, eScriptForm)
{
    cGame::Get().PauseForMenu();
}

void cScriptRestartLevel::Run(const cValues&, eScriptForm)
{
    if (const cWorld* world = cWorld::GetIfExists())
        cGame::Get().RequestScriptRestart(world->m_GameMode);
}

void cScriptSetNextScenario::Run(const cValues& values, eScriptForm)
{
    cGameDataHolder::Get().SetNextLevelName(std::get<0>(values), "SETNEXTSCENARIO");
}

cScriptMessage::cScriptMessage(CScriptFunctions& registry)
    : cScriptCommand(registry, NAME, [] {
          std::vector<eScriptType> signature(MESSAGE_ARGUMENTS + 1, eScriptType::String);
          signature.front() = eScriptType::None;
          return signature;
      }())
{
}

bool cScriptMessage::smtEvalFunc(std::span<const cScriptValue> arguments, cScriptValue& result)
{
    result = false;
    std::vector<CString> texts(TEXT_COUNT);
    for (size_t i = 0; i + 1 < TEXT_COUNT && i + 1 < arguments.size(); ++i)
        texts[i] = arguments[i + 1].GetString();
    Queue(arguments.empty() ? CString() : arguments[0].GetString(), texts);
    return true;
}

void cScriptMessage::Execute(const cScriptParameters& parameters)
{
    // Every parameter is evaluated before anything is decided, so that what they draw or change is the same on the
    // machine of the empire named and on every other.
    CString messageId;
    std::vector<CString> texts(TEXT_COUNT);
    std::optional<CString> empireName;
    CString idAtEmpire;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        const CString name = StringToLower(parameters[index].Str());
        const std::string_view text = parameters[index + 1].View();
        if (name == "messageid")
            messageId = GetEvaluator().EvalString(text);
        else if (name == "empireid")
        {
            empireName = GetEvaluator().EvalString(text);
            idAtEmpire = messageId;
        }
        else if (const std::optional<size_t> number = TextNumber(name))
        {
            CString value = GetEvaluator().EvalString(text);
            if (*number > 0 && value == OMITTED)
                value.Empty();
            texts[*number] = value;
        }
    }
    if (empireName)
    {
        const cWorld* world = cWorld::GetIfExists();
        const cEmpire* named = FindLiveNamed<cEmpire>(*empireName);
        if (!world || named != world->GetOwnEmpire())
        {
            ScriptRunLog.Write("Message %s Az adott Empire (%s) NEM a Player-e (%s)", idAtEmpire, *empireName,
                               OwnEmpireName());
            cMessages::Get().AddShownElsewhere(messageId);
            return;
        }
    }
    ScriptRunLog.Write(IsAnimating() ? "ScriptMessage. InAnimmode ID: '%s'" : "ScriptMessage. Not InAnimmode ID: '%s'",
                       messageId);
    CString line = "Params:  '";
    for (size_t i = 0; i < texts.size(); ++i)
        line += (i == 0 ? CString() : CString("' '")) + texts[i];
    ScriptRunLog.WriteLine(line + "'");
    Queue(messageId, texts);
}
