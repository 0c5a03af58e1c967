#include "game/Script/Script.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptElement.h"
#include "game/Script/ScriptTreeBuilder.h"
#include "game/Script/ScriptWalker.h"

#include <ranges>

namespace
{
std::optional<cScriptFile> FindOrLog(const CString& name)
{
    std::optional<cScriptFile> file = cScriptFile::Find(name);
    if (!file)
    {
        ProgLog.Write("%s Script not found", name);
        ScriptLog.Write("%s; the script does not start", cScriptFile::WhyNotFound(name));
    }
    return file;
}

/// Nothing if the text is no script; why goes to the script log, with the line where it was found.
std::optional<cScriptElement> ParseScript(std::string_view text, const CString& name)
{
    try
    {
        return cScriptElement::Parse(text);
    }
    catch (const cScriptLimitError& error)
    {
        ScriptLog.Write("%s: %s; the script cannot be parsed, and none of it runs", ShownFileNameOnDisk(name),
                        error.GetText());
    }
    catch (const cScriptParseError& error)
    {
        ScriptLog.Write("%s; the script cannot be parsed, and none of it runs", error.InFile(name));
    }
    return std::nullopt;
}

/// The script log has the cause already.
void LogUnparsable(const CString& name)
{
    ProgLog.Write("%s Script cannot be parsed", name);
}

void DropInitVariables(cScriptElement& root)
{
    std::erase_if(root.m_Children, [](const cScriptElement& element) {
        if (element.m_Kind != eScriptElement::InitVariables)
            return false;
        ScriptRunLog.Write("Error: %s", CStringFormat("**** >>>> Torlom ezt az InitVariables agat: %s",
                                                      element.m_Name + ' ' + element.m_Text));
        return true;
    });
}
} // namespace

CScript::CScript(cScriptHost& host) : m_Host(host), m_Registry(std::make_shared<CScriptFunctions>(host.GetContext()))
{
    ReplaceTree();
}

CScript::~CScript()
{
    GameTimerServer().RemoveAll(this);
    DeleteSubScripts();
    m_Tree->DeleteChildren(m_Tree->GetRoot());
    m_Tree->Abandon();

    cScriptDebugLink& debugger = m_Tree->GetContext().m_Debugger;
    if (m_IsMain && debugger.Connect())
        debugger.AllScriptsEnded();
}

void CScript::RunScript(const CString& name, const CString& recordedName)
{
    // What is said of a script that a statement starts, or of a level that it restarts, names its own places.
    const cLogPlaceScope nowhere(ScriptLog, nullptr);
    if (const std::optional<cScriptFile> file = FindOrLog(name))
        RunFile(*file, name, recordedName);
}

void CScript::RunFile(const cScriptFile& file, const CString& name, const CString& recordedName)
{
    const cLogPlaceScope nowhere(ScriptLog, nullptr);
    const std::optional<cScriptElement> root = ReadScriptFile(file, name);
    if (m_IsRunning)
        return;
    StartParsed(root, name, recordedName);
    if (root)
        ProgLog.Write("Run %s Script ", name);
}

void CScript::Start(std::string_view text, const CString& name, const CString& textName)
{
    const cLogPlaceScope nowhere(ScriptLog, nullptr);
    const CString& source = textName.IsEmpty() ? name : textName;
    if (!m_IsRunning)
        StartParsed(ParseScript(text, source), source, name);
}

void CScript::Reload()
{
    const CString name = m_FileName.GetFullPath();
    const std::optional<cScriptFile> file = FindOrLog(name);
    if (!file)
        return;
    std::optional<cScriptElement> root = ReadScriptFile(*file, name);
    if (root)
        DropInitVariables(*root);
    Stop();
    Launch(root, name);
}

void CScript::Stop()
{
    cScriptDebugLink& debugger = m_Tree->GetContext().m_Debugger;
    if (m_IsRunning)
    {
        debugger.ScriptStopped(*m_Tree);
        Halt();
    }
    for (const std::unique_ptr<CScript>& subScript : std::views::reverse(m_SubScripts))
        subScript->Stop();
    if (m_IsMain)
        debugger.AllScriptsEnded();
    m_Unit = nullptr;
}

void CScript::Refresh()
{
    PROFILE_SCOPE("Script", "Refresh");
    if (std::exchange(m_IsInTick, true))
    {
        m_IsInTick = false;
        return;
    }
    ScriptRunLog.Write("Start refresh - Starting subscripts");
    if (m_IsMain)
        ShowToLateDebugger();
    FollowStepCounter();
    CollectSubScripts();
    ScriptRunLog.Write("Start refresh - Subscripts ended");

    if (!m_IsPaused)
    {
        const std::shared_ptr<cScriptTree> tree = m_Tree;
        m_Registry->RefreshTimers();
        // The disk's spelling of the path is looked up only for a log that is written.
        if (tree->m_ResumeNode && MultiLog.IsEnabled())
            MultiLog.Write("Script --- Refresh: %s", ShownFileNameOnDisk(tree->GetPath()));
        cScriptWalker(tree).RunTree();
        if (!tree->GetScript())
            return;
        m_AreEventsArmed = true;
    }
    m_IsInTick = false;
}

CScript* CScript::GetCaller() const
{
    const std::shared_ptr<cScriptTree> tree = m_Caller.lock();
    return tree ? tree->GetScript() : nullptr;
}

void CScript::Return()
{
    if (CScript* caller = GetCaller())
        caller->m_IsPaused = false;
    Stop();
}

bool CScript::StartSubScript(const CString& name, bool callerWaits)
{
    m_Tree->GetContext().Spend(cScriptContext::STEPS_PER_FILE);
    CScript* main = m_Host.MainScript();
    if (main && main->m_SubScripts.size() >= m_Tree->GetContext().m_MaxSubScripts)
        throw cScriptLimitError("Script limit: too many scripts are running");
    if (!main || !cScriptFile::Find(name))
    {
        const CString message = CStringFormat("Script not found: %s", name);
        m_Host.ShowSystemMessage(message);
        ScriptRunLog.WriteLine(message);
        return false;
    }

    ScriptRunLog.Write("Script  found: %s", name);
    CScript& subScript = *main->m_SubScripts.emplace_back(std::make_unique<CScript>(m_Host));
    subScript.m_Caller = m_Tree;
    subScript.m_CallerWaits = callerWaits;
    subScript.RunScript(name);
    return true;
}

bool CScript::IsFileOfItsOwn(const CString& name) const
{
    const std::optional<cScriptFile> file = cScriptFile::Find(name);
    if (!file)
        return false;
    for (const CScript* script = this; script; script = script->GetCaller())
    {
        if (file == cScriptFile::Find(script->m_FileName.GetFullPath()))
            return true;
    }
    return false;
}

std::optional<cScriptElement> CScript::ReadScriptFile(const cScriptFile& file, const CString& name) const
{
    const std::optional<CString> text = file.ReadText(m_Tree->GetContext());
    return text ? ParseScript(*text, name) : std::nullopt;
}

void CScript::StartParsed(const std::optional<cScriptElement>& root, const CString& name, const CString& recordedName)
{
    if (m_Host.MainScript() == this)
    {
        m_Registry->ClearTimers();
        GetEvaluator().ResetVariables();
    }
    m_FileName.Set(recordedName.IsEmpty() ? name : recordedName);
    Launch(root, name);
}

void CScript::Launch(const std::optional<cScriptElement>& root, const CString& name)
{
    ReplaceTree();
    m_IsMain = m_Host.MainScript() == this;
    m_IsRunning = true;
    m_IsPaused = false;
    GameTimerServer().Add(MakeCallback<&CScript::Refresh>(this), CHANNEL_GAME_1HZ);

    // What the debugger has the script execute may destroy it, so that comes last.
    if (const std::shared_ptr<cScriptTree> tree = m_Tree; root)
    {
        cScriptTreeBuilder(*tree, name).BuildNodeTree(*root);
        tree->GetContext().m_Debugger.ScriptStarted(*tree);
    }
    else
        LogUnparsable(name);
    ScriptRunLog.Write("Script: %s ", name);
}

/// A tick that is walking the old tree ends without coming back to the script.
void CScript::ReplaceTree()
{
    if (m_Tree)
        m_Tree->Abandon();
    m_Tree = std::make_shared<cScriptTree>(*this, m_Registry, m_FileName.GetFullPath());
    m_IsInTick = false;
}

void CScript::Halt()
{
    GameTimerServer().RemoveAll(this);
    m_IsRunning = false;
    m_IsPaused = true;
}

void CScript::DeleteSubScripts()
{
    for (; !m_SubScripts.empty(); m_SubScripts.pop_back())
        m_SubScripts.back()->Stop();
}

/// A debugger that was started while the scripts ran would otherwise see nothing of them until the level restarts.
void CScript::ShowToLateDebugger()
{
    cScriptDebugLink& debugger = m_Tree->GetContext().m_Debugger;
    if (!debugger.ConnectNew())
        return;
    debugger.ScriptJoined(*m_Tree);
    for (const std::unique_ptr<CScript>& subScript : m_SubScripts)
    {
        if (subScript->m_IsRunning)
            debugger.ScriptJoined(*subScript->m_Tree);
    }
}

void CScript::FollowStepCounter()
{
    int& counter = m_Host.StepCounter();
    if (counter == 0)
        m_StepSnapshot = 0;
    else if (counter == m_StepSnapshot)
        counter = m_StepSnapshot = 1;
    else
    {
        counter = 1;
        m_StepSnapshot = 0;
        m_StatusText = "Wait for next Command";
    }
}

void CScript::CollectSubScripts()
{
    for (std::unique_ptr<CScript>& subScript : std::views::reverse(m_SubScripts))
    {
        if (subScript->m_IsRunning)
            continue;
        if (subScript->m_CallerWaits)
            m_IsPaused = false;
        subScript.reset();
    }
    std::erase(m_SubScripts, nullptr);
}

void CScript::Report(eScriptElement event, const CString& stringID)
{
    if (!m_IsRunning || !m_AreEventsArmed)
        return;

    // The handlers may start and destroy scripts, this one too.
    const cScriptContext::cActivity activity(m_Registry->GetContext());
    if (m_Tree->GetContext().GetStepsLeft() == 0)
        return;
    std::vector<std::shared_ptr<cScriptTree>> trees{m_Tree};
    for (const std::unique_ptr<CScript>& subScript : std::views::reverse(m_SubScripts))
    {
        if (subScript->m_AreEventsArmed)
            trees.push_back(subScript->m_Tree);
    }
    for (const std::shared_ptr<cScriptTree>& tree : trees)
        cScriptWalker(tree).FireEvent(event, stringID);
}
