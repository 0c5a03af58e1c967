#include "tools/Tracewell/Debugger.h"

#include "tools/Tracewell/DebuggerView.h"

#include <utility>

void cDebugger::OnMessage(uint32_t message)
{
    m_IsHolding = false;
    switch (message)
    {
    case SCRIPT_DEBUG_ADD_SCRIPT:
        MapBlockAgain();
        return Exchange(&cDebugger::OnScriptStart);
    case SCRIPT_DEBUG_ADD_NODE:
        return Exchange(&cDebugger::OnElementAdded);
    case SCRIPT_DEBUG_NODE_ENDED:
        return Exchange(&cDebugger::OnElementUpdated);
    case SCRIPT_DEBUG_SCRIPT_STOPPED:
        return m_Block ? Exchange(&cDebugger::OnElementRemoved) : m_Tree.Clear();
    case SCRIPT_DEBUG_ALL_ENDED:
        return Reset();

    // A game that got no answer to these would wait for ever, so they map the block again after a reset.
    case SCRIPT_DEBUG_VARIABLE:
        MapBlock();
        return Exchange(&cDebugger::OnVariableChanged);
    case SCRIPT_DEBUG_BREAK:
        MapBlock();
        return Exchange(&cDebugger::OnBreak);
    case SCRIPT_DEBUG_POLL_EDITS:
        MapBlock();
        return Exchange(&cDebugger::OnStepRequest);
    }
}

void cDebugger::Reset()
{
    m_Tree.Reset();
    m_Variables.Clear();
    m_View.HideVariables();
    m_Block.reset();
}

bool cDebugger::EditVariable(size_t row, const CString& value)
{
    const bool fits = m_Variables.Edit(row, value);
    m_View.ShowVariable(row, m_Variables[row]);
    return fits;
}

void cDebugger::OnScriptStart(ScriptDebugBlock& record)
{
    // A break that is still shown is that of a game that died in it.
    if (m_IsBreakShown)
        DropBreak();
    m_Tree.AddScript(record);
}

void cDebugger::OnElementAdded(ScriptDebugBlock& record)
{
    DropBreak();
    m_Tree.AddElement(record);
}

void cDebugger::OnElementUpdated(ScriptDebugBlock& record)
{
    if (cElementNode* node = m_Tree.FindNode(record.elementId, record.scriptId))
    {
        node->m_Snapshot->MarkDeleted();
        m_View.ShowNodeDeleted(*node);
    }
}

void cDebugger::OnElementRemoved(ScriptDebugBlock& record)
{
    if (cElementNode* node = m_Tree.FindNode(record.elementId, record.scriptId))
        m_Tree.Remove(*node);
}

void cDebugger::OnVariableChanged(ScriptDebugBlock& record)
{
    const size_t row = m_Variables.Report(record.data[0].Get(), record.data[1].Get(), record.data[2].Get());
    m_View.ShowVariable(row, m_Variables[row]);
}

void cDebugger::OnBreak(ScriptDebugBlock& record)
{
    const cElementNode* node = m_Tree.FindNode(record.elementId, record.scriptId);
    if (node && !std::exchange(m_IsBreakShown, true))
        m_View.ShowBreak(*node);

    m_IsHolding = !std::exchange(m_IsContinueRequested, false);
    record.breakpoint = m_IsHolding;
    if (!m_IsHolding)
    {
        m_IsBreakShown = false;
        m_View.ShowBreakEnded();
    }
}

void cDebugger::OnStepRequest(ScriptDebugBlock& record)
{
    if (cElementNode* node = m_Tree.FindChangedNode(record.scriptId))
    {
        record = node->m_Snapshot->HandBack();
    }
    else if (const std::optional<CString> assignment = m_Variables.TakeAssignment())
    {
        record.SetAssignment(*assignment);
        record.kind = SCRIPT_DEBUG_ASSIGNMENT;
    }
    else
    {
        record.kind = SCRIPT_DEBUG_NO_MORE_EDITS;
    }
}

void cDebugger::MapBlock()
{
    if (!m_Block)
        MapBlockAgain();
}

void cDebugger::MapBlockAgain()
{
    // A game that starts anew may have made a new block. If none can be found, the old view stays.
    if (auto block = Os::cSharedMemory::Open(SCRIPT_DEBUG_MEMORY_NAME, sizeof(ScriptDebugBlock)))
        m_Block = std::move(block);
}

void cDebugger::Exchange(void (cDebugger::*handler)(ScriptDebugBlock&))
{
    if (!m_Block)
        return;
    ScriptDebugBlock record;
    if (!m_Block->Read(record))
    {
        // Whatever shortened the link file, the game's message cannot be read; a new start of the game makes it anew.
        m_Block.reset();
        return m_View.ShowLinkLost("The link file of the game was shortened; its message is ignored until the game "
                                   "starts its script again");
    }
    (this->*handler)(record);
    m_Block->Write(record);
}

void cDebugger::DropBreak()
{
    m_IsContinueRequested = false;
    if (std::exchange(m_IsBreakShown, false))
        m_View.ShowBreakEnded();
}
