#include "game/Script/ScriptWalker.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Expression/ParameterFindings.h"
#include "COMMON/System/Logs.h"
#include "game/Script/Script.h"
#include "game/Script/ScriptFile.h"
#include "game/Script/SelectState.h"

namespace
{
using enum eScriptElement;

/// Where a walk goes once it has finished with a node and all below it.
cScriptNode* NodeAfter(const cScriptNode& node)
{
    for (const cScriptNode* finished = &node; finished; finished = finished->m_Parent)
    {
        if (finished->m_NextSibling)
            return finished->m_NextSibling;
    }
    return nullptr;
}

std::string_view EventVariable(eScriptElement event)
{
    switch (event)
    {
    case OnDeath:
        return "$OnDeathGroupID";
    case OnDestinationReached:
        return "$OnDestinationReachedGroupID";
    case OnProductionFinished:
        return "$OnNewGroupID";
    default:
        return "$OnJumpGroupID";
    }
}
} // namespace

cScriptWalker::cScriptWalker(std::shared_ptr<cScriptTree> tree)
    : m_Tree(std::move(tree)),
      m_Context(m_Tree->GetContext()),
      m_Evaluator(m_Tree->GetRegistry().GetEvaluator()),
      m_Activity(m_Tree->GetRegistry().GetContext())
{
}

cScriptWalker::cNodePlace::cNodePlace(cScriptTree& tree, const cScriptNode& node)
    : m_Tree(tree), m_Node(node), m_Scope(ScriptLog, this)
{
}

template <class Work> void cScriptWalker::Guard(eErrorPlace place, cScriptNode*& current, Work work)
{
    // The walk's own lines name their places, and so do those of the scripts that it starts.
    const cLogPlaceScope nowhere(ScriptLog, nullptr);
    try
    {
        work();
    }
    catch (const std::exception& error)
    {
        if (m_Tree->GetScript())
            ReportError(place, *current, error);
    }
}

void cScriptWalker::RunTree()
{
    cScriptNode* resumeNode = std::exchange(m_Tree->m_ResumeNode, nullptr);
    cScriptNode* current = resumeNode ? resumeNode : &m_Tree->GetRoot();
    Guard(eErrorPlace::Tick, current, [&] {
        while (current && GetHost().MainScript() && !GetScript().IsPaused())
        {
            Step();
            current = VisitInTick(*current) ? current->m_FirstChild : NodeAfter(*current);
        }
    });
}

bool cScriptWalker::VisitInTick(cScriptNode& node)
{
    switch (node.m_Kind)
    {
    case Commands:
    case InitVariables:
        return VisitBlock(node);
    case Switch:
        return IsOpen(node);
    case Command:
        RunCommand(node);
        if (!node.m_IsInSwitch)
            m_Tree->TickLifetime(node);
        break;
    case RunScript:
        RunSubScript(node);
        m_Tree->TickLifetime(node);
        break;
    case CallScript:
        CallAndWait(node);
        break;
    case Return:
        GetScript().Return();
        break;
    case Select:
        if (RunSelect(node))
        {
            HonourBreakpoint(node);
            m_Tree->TickLifetime(node);
        }
        break;
    case InitUnitScript:
        InitUnit(node);
        break;
    default:
        PollHandler(node);
    }
    return false;
}

bool cScriptWalker::VisitInHandler(cScriptNode& node)
{
    switch (node.m_Kind)
    {
    case Commands:
        return VisitBlock(node);
    case Switch:
        return IsOpen(node);
    case Command:
        RunCommand(node);
        break;
    case CallScript:
        WarnOfCall(node);
        [[fallthrough]];
    case RunScript:
        RunSubScript(node);
        break;
    case Select:
        if (node.HasChildren())
            RunSelect(node);
        break;
    default:
        break;
    }
    return false;
}

/// A block's own lifetime runs only once all its statements have died.
bool cScriptWalker::VisitBlock(cScriptNode& node)
{
    HonourBreakpoint(node);
    if (node.HasLiveStatement())
        return TestConditions(node);
    HonourBreakpoint(node);
    m_Tree->TickLifetime(node);
    return false;
}

bool cScriptWalker::IsOpen(cScriptNode& node)
{
    return node.HasLiveStatement() && TestConditions(node);
}

void cScriptWalker::RunCommand(cScriptNode& node)
{
    HonourBreakpoint(node);
    m_Context.Spend(node.m_Parameters.GetCount());
    node.m_Parameters.ForgetLooks();
    {
        const cNodePlace place(*m_Tree, node);
        node.m_Command->Execute(node.m_Parameters);
    }
    TellUnreadParameters(node);
}

/// A parameter whose name the command looked at and passed over is one that it does not take: most likely a
/// misspelling, which would otherwise do nothing without a word.
void cScriptWalker::TellUnreadParameters(const cScriptNode& node)
{
    const std::vector<int> unread = node.m_Parameters.GetUnreadNames();
    if (!unread.empty())
        LogOnce(node, m_Tree->PlaceOf(node) + ": " +
                          ParameterFindings::NoSuchParameters(node.m_Command->GetName(), node.m_Parameters, unread));
}

/// False if the script would start its own file again, which it then does not do.
bool cScriptWalker::RunSubScript(cScriptNode& node)
{
    const bool waits = node.m_Kind == CallScript;
    if (GetScript().IsFileOfItsOwn(node.m_Text))
    {
        // Each copy would start the next at once, until the limits stop them all.
        LogOnce(node, CStringFormat("%s: The script starts its own file again, %s, so that is not started",
                                    m_Tree->PlaceOf(node), node.m_Text));
        HonourBreakpoint(node);
        return false;
    }
    if (GetScript().StartSubScript(node.m_Text, waits))
    {
        if (waits)
            GetScript().Pause();
    }
    else if (!cScriptFile::Find(node.m_Text))
        LogOnce(node, CStringFormat("%s: %s; the script does not start", m_Tree->PlaceOf(node),
                                    cScriptFile::WhyNotFound(node.m_Text)));
    HonourBreakpoint(node);
    return true;
}

/// It waits even for a file that is missing, and so for ever; not for its own, which it does not start.
void cScriptWalker::CallAndWait(cScriptNode& node)
{
    if (RunSubScript(node))
    {
        GetScript().Pause();
        m_Tree->m_ResumeNode = node.m_NextSibling;
    }
    m_Tree->TickLifetime(node);
}

void cScriptWalker::WarnOfCall(const cScriptNode& node)
{
    const CString message = CStringFormat("CallScript (%s) not alloved in SELECT", node.m_Text);
    ScriptRunLog.WriteLine(message);
    GetHost().ShowSystemMessage(message);
}

/// True if the statements ran for some object.
bool cScriptWalker::RunSelect(cScriptNode& node)
{
    cSelectState selection = ReadSelection(node);
    if (!selection.Begin(GetHost()))
    {
        if (!selection.GetRefusal().IsEmpty())
            LogOnce(node, m_Tree->PlaceOf(node) + ": " + selection.GetRefusal());
        return false;
    }

    bool anySelected = false;
    for (; selection.Next(); Step())
    {
        if (!TestConditions(node))
            continue;
        selection.LogAccepted();
        anySelected = true;
        RunHandlerBody(node);
    }
    return anySelected;
}

/// Its parameters may call commands, whose lines then name the element.
cSelectState cScriptWalker::ReadSelection(const cScriptNode& node)
{
    const cNodePlace place(*m_Tree, node);
    return cSelectState(node.m_Parameters, m_Evaluator);
}

void cScriptWalker::InitUnit(cScriptNode& node)
{
    m_Evaluator.GetVariables().Set("$SELF", cScriptValue(GetScript().GetUnitID()));
    node.m_Lifetime = 1;
    HonourBreakpoint(node);
    m_Tree->TickLifetime(node);
}

void cScriptWalker::PollHandler(cScriptNode& node)
{
    if (node.m_Kind == OnAbortAnim)
        PollAbortRequest(node);
    else if (node.m_Kind == OnDeath && node.HasChildren())
        WatchGroup(node);
    else if (node.m_Kind == OnKeyPressed && node.HasChildren())
        PollKey(node);
}

void cScriptWalker::WatchGroup(cScriptNode& node)
{
    CString name = AwaitedGroup(node);
    if (!name.IsEmpty() && !node.m_IsWatched)
        node.m_IsWatched = GetHost().GroupExists(name.MakeUpper());
}

void cScriptWalker::PollKey(cScriptNode& node)
{
    const auto key = static_cast<uint8_t>(FloatToInt(EvalNumber(node)));
    if (!GetHost().IsKeyDown(key) || !TestConditions(node))
        return;
    GetHost().ClearKeyStates();
    RunHandlerBody(node);
    GetHost().ClearKeyStates();
}

void cScriptWalker::PollAbortRequest(cScriptNode& node)
{
    HonourBreakpoint(node);
    const CScript* main = GetHost().MainScript();
    if (!node.HasChildren() || !main || !main->m_AbortAnimationRequested || !TestConditions(node))
        return;
    if (CScript* mainNow = GetHost().MainScript())
        mainNow->m_AbortAnimationRequested = false;
    RunHandlerBody(node);
    GetHost().ClearKeyStates();
}

void cScriptWalker::RunHandlerBody(cScriptNode& handler)
{
    cScriptNode* current = &handler;
    Guard(eErrorPlace::Handler, current, [&] {
        const cScriptQuota::cShare depth(m_Context.m_Handlers);
        RunHandlerBlock(handler, current);
    });
}

/// Unlike a tick, it leaves a switch after the first branch that it entered.
void cScriptWalker::RunHandlerBlock(cScriptNode& block, cScriptNode*& current)
{
    const cScriptQuota::cShare depth(m_Context.m_Blocks);
    for (cScriptNode& node : block)
    {
        current = &node;
        Step();
        if (!VisitInHandler(node))
            continue;
        RunHandlerBlock(node, current);
        if (block.m_Kind == Switch)
            return;
    }
}

/// Conditions side by side are alternatives; those inside a condition must hold as well.
bool cScriptWalker::TestConditions(cScriptNode& node)
{
    const cScriptQuota::cShare depth(m_Context.m_Blocks);
    bool isGuarded = false;
    for (cScriptNode& child : node)
    {
        Step();
        if (child.m_Kind != Condition)
            continue;
        isGuarded = true;
        if (Holds(child) && TestConditions(child))
            return true;
    }
    return !isGuarded;
}

bool cScriptWalker::Holds(cScriptNode& condition)
{
    HonourBreakpoint(condition);
    bool holds = false;
    cScriptNode* current = &condition;
    Guard(eErrorPlace::Handler, current, [&] {
        const cNodePlace place(*m_Tree, condition);
        holds = m_Evaluator.EvalBoolTokens(*condition.m_Condition);
    });
    return holds;
}

void cScriptWalker::FireEvent(eScriptElement event, const CString& stringID)
{
    cScriptNode* root = &m_Tree->GetRoot();
    Guard(eErrorPlace::Handler, root, [&] { SearchHandlers(*root, event, stringID); });
}

/// All handlers of one level come before any below it. A death that is handled on a level goes no deeper there.
void cScriptWalker::SearchHandlers(cScriptNode& parent, eScriptElement event, const CString& stringID)
{
    const cScriptQuota::cShare depth(m_Context.m_Blocks);
    Step();
    bool anyRan = false;
    for (cScriptNode& node : parent)
    {
        Step();
        if (node.m_Kind == event && node.HasChildren())
            anyRan |= TryHandler(node, stringID);
    }
    if (anyRan && event == OnDeath)
        return;
    for (cScriptNode& node : parent)
    {
        if (node.HasChildren())
            SearchHandlers(node, event, stringID);
    }
}

bool cScriptWalker::TryHandler(cScriptNode& handler, const CString& stringID)
{
    m_Evaluator.GetVariables().Set(EventVariable(handler.m_Kind), cScriptValue(stringID));
    if ((handler.m_Kind == OnDeath && !IsDeathAwaited(handler, stringID)) || !TestConditions(handler))
        return false;
    RunHandlerBody(handler);
    handler.m_IsWatched = false;
    return true;
}

bool cScriptWalker::IsDeathAwaited(const cScriptNode& handler, const CString& stringID)
{
    ScriptRunLog.Write("Script OnDeath Active for %s ScriptID: %08X", stringID, m_Tree->GetHandle());
    try
    {
        CString name = AwaitedGroup(handler);
        return name.IsEmpty() || name.MakeLower() == stringID;
    }
    catch (const std::exception&)
    {
        m_Context.Spend(cScriptContext::STEPS_PER_ERROR);
        return false;
    }
}

CString cScriptWalker::AwaitedGroup(const cScriptNode& handler)
{
    if (handler.m_Text.IsEmpty())
        return {};
    const cNodePlace place(*m_Tree, handler);
    return m_Evaluator.EvalString(handler.m_Text);
}

float cScriptWalker::EvalNumber(const cScriptNode& node)
{
    const cNodePlace place(*m_Tree, node);
    return m_Evaluator.EvalNumber(node.m_Text);
}

void cScriptWalker::ReportError(eErrorPlace place, const cScriptNode& node, const std::exception& error)
{
    m_Context.AllowSteps(m_Context.GetStepsLeft() -
                         std::min(m_Context.GetStepsLeft(), cScriptContext::STEPS_PER_ERROR));
    const cScriptErrorText text(error, node.m_Text, place);
    text.StoreIn(m_Evaluator.GetVariables());

    // The script gets the message as it always had it; its reader gets the file and line besides.
    const CString& message = text.GetLogLine().IsEmpty() ? CString(error.what()) : text.GetLogLine();
    const CString placed = m_Tree->PlaceOf(node) + ": " + message;
    if (!GetHost().BreakOnErrorToDebugger())
        return LogOnce(node, placed);
    if (place == eErrorPlace::Tick && !m_Context.m_Debugger.IsConnected())
        return ErrorLog.WriteLine(placed);
    m_Context.m_Debugger.BreakAtError(*m_Tree, node, place == eErrorPlace::Tick);
}

/// A node that fails runs again on the next tick, and would fill the log with the same line every second.
void cScriptWalker::LogOnce(const cScriptNode& node, const CString& line)
{
    if (m_Tree->IsNewError(node, line))
        ScriptLog.WriteLine(line);
}

void cScriptWalker::HonourBreakpoint(const cScriptNode& node)
{
    if (!node.m_HasBreakpoint || !GetHost().MainScript())
        return;
    m_Context.m_Debugger.BreakAtBreakpoint(*m_Tree, node);
    Step();
}

void cScriptWalker::Step()
{
    GetScript();
    m_Context.Spend();
}

CScript& cScriptWalker::GetScript() const
{
    if (!m_Tree->GetScript())
        throw cScriptGone();
    return *m_Tree->GetScript();
}

cScriptHost& cScriptWalker::GetHost() const
{
    return GetScript().GetHost();
}
