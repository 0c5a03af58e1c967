#include "game/GameLogic/ScriptCommands/ScriptPresentation.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/System/Logs.h"
#include "game/GameLogic/Game.h"
#include "game/GameLogic/GameDataHolder.h"
#include "game/GameLogic/GameUI.h"
#include "game/GameLogic/Messages.h"

#include <vector>

namespace
{
constexpr auto OBJECTIVE_ANNOUNCEMENT = "ING_4";
constexpr int MESSAGE_ARGUMENTS = 10;
} // namespace

void PresentationActions::ChangeObjective(eScriptForm, const CString& given)
{
    const CString identifier = StringToLower(given);
    cMessages& messages = cMessages::Get();
    // The briefing stays first, whatever the later entries repeat of it.
    if (messages.m_Objectives.size() > 1)
        messages.m_Objectives.resize(1);
    if (!messages.FindDefinition(identifier))
    {
        ScriptLog.Write("Missing BriefingText for %s", identifier);
        return;
    }
    messages.m_Objectives.push_back(identifier);
    messages.Add(OBJECTIVE_ANNOUNCEMENT, std::vector<CString>(MESSAGE_ARGUMENTS));
}

void PresentationActions::EnableSpyInfo(eScriptForm, bool enabled)
{
    cGameDataHolder::Get().m_HelpChapters[cGameDataHolder::HELP_SPYING] = enabled;
    GameUI().OnHelpFlagsChanged();
}

bool cScriptEnableDemoModeLogos::smtEvalFunc(std::span<const cScriptValue>, cScriptValue&)
{
    Execute({});
    return true;
}

void cScriptEnableDemoModeLogos::Execute(const cScriptParameters&)
{
    // The freeze is the game's, on every machine alike; the music is each player's own.
    if (cGame* game = cGame::GetIfExists())
        game->Freeze();
    GameUI().EnableDemoModeLogos();
}
