#pragma once

#include "COMMON/Platform/Os/Links/SharedMemory.h"
#include "tools/Tracewell/ElementTree.h"
#include "tools/Tracewell/VariableList.h"

/// The debugger's side of the exchanges in ScriptDebugBlock.h: it mirrors the game's scripts and variables,
/// holds the game at a break, and hands the user's changes back. Nothing here ever waits for the game.
class cDebugger
{
public:
    /// Call Reset once the view is ready to be shown things.
    explicit cDebugger(cDebuggerView& view) : m_View(view), m_Tree(view) {}

    /// Reads the shared block, and writes the answer there if the message has one. Unknown messages are ignored.
    void OnMessage(uint32_t message);

    /// Forgets the scripts, the variables and the shared block. A break goes on.
    void Reset();

    /// Releases the present break, or else the next.
    void Continue() { m_IsContinueRequested = true; }

    /// Whether the game's last message was a break that has not been released.
    bool IsHolding() const { return m_IsHolding; }

    /// False if the value is too long to be handed back.
    bool EditVariable(size_t row, const CString& value);

    cElementTree& GetTree() { return m_Tree; }
    const cVariableList& GetVariables() const { return m_Variables; }

private:
    void OnScriptStart(ScriptDebugBlock& record);
    void OnElementAdded(ScriptDebugBlock& record);
    void OnElementUpdated(ScriptDebugBlock& record);
    void OnElementRemoved(ScriptDebugBlock& record);
    void OnVariableChanged(ScriptDebugBlock& record);
    void OnBreak(ScriptDebugBlock& record);
    void OnStepRequest(ScriptDebugBlock& record);

    /// Maps the block unless it is mapped.
    void MapBlock();
    void MapBlockAgain();
    void Exchange(void (cDebugger::*handler)(ScriptDebugBlock&));
    void DropBreak();

    cDebuggerView& m_View;
    cElementTree m_Tree;
    cVariableList m_Variables;
    std::unique_ptr<Os::cSharedMemory> m_Block;
    bool m_IsContinueRequested = false;
    bool m_IsBreakShown = false;
    bool m_IsHolding = false;
};
