#pragma once

#include <cstddef>

struct cElementNode;
struct cVariableEntry;

/// What the debugger asks of its window.
class cDebuggerView
{
public:
    /// The node is the last child of its parent, or the last of the top level if it has none.
    virtual void ShowNode(cElementNode& node) = 0;
    virtual void ShowNodeDeleted(const cElementNode& node) = 0;

    /// The node is about to be destroyed. Its children have gone before it.
    virtual void HideNode(const cElementNode& node) = 0;

    /// The row is one that is shown already, or the next.
    virtual void ShowVariable(size_t row, const cVariableEntry& variable) = 0;
    virtual void HideVariables() = 0;

    virtual void ShowBreak(const cElementNode& node) = 0;
    virtual void ShowBreakEnded() = 0;

    /// The link to the game broke for the reason given; the debugger waits for the game to start again.
    virtual void ShowLinkLost(const char* reason) = 0;

protected:
    ~cDebuggerView() = default;
};
