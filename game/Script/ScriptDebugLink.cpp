#include "game/Script/ScriptDebugLink.h"

#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "game/Script/ScriptFunctions.h"
#include "game/Script/ScriptTree.h"

#include <cstring>
#include <system_error>

namespace
{
/// A debugger that could not map the block acknowledges every poll without ever answering one.
constexpr int MAX_EDITS = 10'000;

int IdOf(const cScriptNode* node)
{
    return node ? node->m_ID : 0;
}

ScriptDebugBlock FillDebugRecord(const cScriptTree& tree, const cScriptNode& node)
{
    ScriptDebugBlock record;
    record.elementText.Set(node.m_Text);
    // The debugger shows the path to its user, so it goes as this system writes paths, not in the game's own form.
    record.fileName.Set(ShownFileNameOnDisk(tree.GetPath()));
    const int lines = std::min<int>(node.m_Parameters.GetCount(), ScriptDebugBlock::MAX_LINES);
    for (int line = 0; line < lines; ++line)
        record.data[line].Set(node.m_Parameters[line]);
    record.lineCount = std::max(lines - 1, 0);

    record.elementState = node.m_IsWatched;
    record.notDeleted = node.m_IsAlive;
    record.hasLifeTime = node.LifetimeApplies();
    record.breakpoint = node.m_HasBreakpoint;
    record.scriptId = tree.GetHandle();
    record.nodeId = node.m_ID;
    record.elementId = node.m_ID;
    record.kind = static_cast<int32_t>(node.m_Kind);
    record.lifeTime = node.m_Lifetime;
    record.parentId = IdOf(node.m_Parent);
    record.firstChildId = IdOf(node.m_FirstChild);
    record.lastChildId = IdOf(node.m_LastChild);
    record.nextSiblingId = IdOf(node.m_NextSibling);
    record.prevSiblingId = IdOf(node.m_PreviousSibling);
    return record;
}

bool TryAssignment(const cScriptTree& tree, std::string_view text)
{
    try
    {
        tree.GetRegistry().GetEvaluator().Exec(text);
        return true;
    }
    catch (const std::exception&)
    {
        return false;
    }
}
} // namespace

uint32_t cScriptDebugLink::AddTree(cScriptTree& tree)
{
    m_Trees[++m_LastHandle] = &tree;
    return m_LastHandle;
}

bool cScriptDebugLink::Connect()
{
    return FindDebugger() && MapBlock();
}

bool cScriptDebugLink::ConnectNew()
{
    if (m_Client && m_Client->IsOpen())
        return false;
    m_Client.reset();
    return Connect();
}

void cScriptDebugLink::ScriptStarted(cScriptTree& tree)
{
    if (!FindDebugger())
        return ScriptRunLog.Write("nincs Adat kuldese a debuggernek, Nincs meg a debugger...");
    if (!MapBlock())
        return ScriptRunLog.Write("nincs Adat kuldese a debuggernek, nem lehet a kapcsolatot felepiteni...");
    ScriptRunLog.Write("Adat kuldese a debuggernek");

    // The link may be one to a debugger that has been closed since, and another may have taken its place.
    if (!SendScript(tree) && Connect())
        SendScript(tree);
    SendTreeToDebugger(tree, tree.GetRoot());
    Hold(tree, tree.GetRoot());
    PollEdits(tree, eAssignments::Run);
}

void cScriptDebugLink::ScriptJoined(const cScriptTree& tree)
{
    if (SendScript(tree))
        SendTreeToDebugger(tree, tree.GetRoot());
}

void cScriptDebugLink::ScriptStopped(const cScriptTree& tree)
{
    if (Connect())
        Send(SCRIPT_DEBUG_SCRIPT_STOPPED, FillDebugRecord(tree, tree.GetRoot()));
}

void cScriptDebugLink::AllScriptsEnded()
{
    Send(SCRIPT_DEBUG_ALL_ENDED);
    m_Client.reset();
}

void cScriptDebugLink::NodeEnded(const cScriptTree& tree, const cScriptNode& node)
{
    if (IsConnected())
        Send(SCRIPT_DEBUG_NODE_ENDED, FillDebugRecord(tree, node));
}

void cScriptDebugLink::BreakAtBreakpoint(cScriptTree& tree, const cScriptNode& node)
{
    if (!Connect())
        return;
    SendVariables(tree);
    Hold(tree, node);
    PollEdits(tree, eAssignments::RunAndLogErrors);
}

void cScriptDebugLink::BreakAtError(cScriptTree& tree, const cScriptNode& node, bool withTimers)
{
    if (!IsConnected())
        return;
    if (withTimers)
        SendTimers(tree);
    SendVariables(tree);
    Hold(tree, node);
    PollEdits(tree, eAssignments::Run);
}

void cScriptDebugLink::SendVariablesToDebugger(cScriptTree& tree)
{
    if (!IsConnected())
        return;
    SendTimers(tree);
    SendVariables(tree);
    PollEdits(tree, eAssignments::Ignore);
}

bool cScriptDebugLink::FindDebugger()
{
    if (m_SwitchedOff)
        return false;
    try
    {
        if (!m_Client)
            m_Client = Os::cLinkClient::Connect(Os::WindowLinkName(SCRIPT_DEBUGGER_CLASS, SCRIPT_DEBUGGER_TITLE));
    }
    catch (const std::system_error&)
    {
        // Where the user's programs cannot be linked there is no debugger, and the game goes on.
    }
    return IsConnected();
}

bool cScriptDebugLink::MapBlock()
{
    try
    {
        if (!m_Memory)
            m_Memory = Os::cSharedMemory::Create(SCRIPT_DEBUG_MEMORY_NAME, sizeof(ScriptDebugBlock));
    }
    catch (const std::system_error&)
    {
        m_Client.reset();
    }
    return IsConnected();
}

bool cScriptDebugLink::SendScript(const cScriptTree& tree)
{
    ScriptDebugBlock root = FillDebugRecord(tree, tree.GetRoot());
    root.elementText.Set(root.fileName.Get());
    return Send(SCRIPT_DEBUG_ADD_SCRIPT, root);
}

void cScriptDebugLink::SendTreeToDebugger(const cScriptTree& tree, const cScriptNode& parent)
{
    for (const cScriptNode& node : parent)
    {
        if (Send(SCRIPT_DEBUG_ADD_NODE, FillDebugRecord(tree, node)))
            SendTreeToDebugger(tree, node);
    }
}

void cScriptDebugLink::SendTimers(const cScriptTree& tree)
{
    for (const cScriptTimer& timer : tree.GetRegistry().GetTimers())
        SendValue(tree, {timer.m_Name, timer.m_Value.GetString(), CStringFormat("%f", timer.m_Limit)}, true);
}

void cScriptDebugLink::SendVariables(const cScriptTree& tree)
{
    for (const auto& [name, value] : tree.GetRegistry().GetEvaluator().GetVariables())
        SendValue(tree, {name, value.GetString(), "0"}, false);
}

void cScriptDebugLink::SendValue(const cScriptTree& tree, std::initializer_list<std::string_view> lines, bool isTimer)
{
    ScriptDebugBlock record = FillDebugRecord(tree, tree.GetRoot());
    for (size_t line = 0; line < lines.size(); ++line)
        record.data[line].Set(std::data(lines)[line]);
    record.hasLifeTime = isTimer;
    Send(SCRIPT_DEBUG_VARIABLE, record);
}

void cScriptDebugLink::Hold(const cScriptTree& tree, const cScriptNode& node)
{
    ScriptDebugBlock record = FillDebugRecord(tree, node);
    record.breakpoint = true;
    while (Send(SCRIPT_DEBUG_BREAK, record) && GetAnswer().breakpoint)
        continue;
}

void cScriptDebugLink::PollEdits(cScriptTree& tree, eAssignments assignments)
{
    for (int edits = 0; edits < MAX_EDITS; ++edits)
    {
        if (!Send(SCRIPT_DEBUG_POLL_EDITS, FillDebugRecord(tree, tree.GetRoot())))
            return;
        const ScriptDebugBlock answer = GetAnswer();
        if (answer.kind == SCRIPT_DEBUG_NO_MORE_EDITS)
            return;

        if (answer.kind != SCRIPT_DEBUG_ASSIGNMENT)
            TakeBreakpoint(answer);
        else if (assignments != eAssignments::Ignore && !TryAssignment(tree, answer.GetAssignment()) &&
                 assignments == eAssignments::RunAndLogErrors)
            ScriptRunLog.Write("Szintaktikai hiba: %s", answer.GetAssignment());
    }
}

void cScriptDebugLink::TakeBreakpoint(const ScriptDebugBlock& answer)
{
    const auto tree = m_Trees.find(answer.scriptId);
    if (cScriptNode* node = tree == m_Trees.end() ? nullptr : tree->second->FindNode(answer.nodeId))
        node->m_HasBreakpoint = answer.breakpoint != 0;
}

ScriptDebugBlock cScriptDebugLink::GetAnswer() const
{
    // A block that someone has shortened holds no answer: the game asks for nothing more and does not wait.
    ScriptDebugBlock answer{.breakpoint = 0, .kind = SCRIPT_DEBUG_NO_MORE_EDITS};
    m_Memory->Read(answer);
    return answer;
}

bool cScriptDebugLink::Send(eScriptDebugMessage message)
{
    if (m_Client && !m_Client->Send(Os::cWindowMessage{Os::cWindowMessage::eKind::Command, message}.Encode()))
        m_Client.reset();
    return IsConnected();
}

bool cScriptDebugLink::Send(eScriptDebugMessage message, const ScriptDebugBlock& block)
{
    if (IsConnected())
        m_Memory->Write(block);
    return Send(message);
}
