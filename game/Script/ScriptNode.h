#pragma once

#include "COMMON/Expression/BaseScriptFunction.h"
#include "COMMON/Expression/CompiledExpression.h"
#include "COMMON/Expression/ScriptElements.h"

#include <memory>

class CScriptFunctions;
struct cScriptElement;

/// A statement, block, condition or handler of a running script. Its cScriptTree owns it.
class cScriptNode
{
public:
    /// Walks the children of a node. They may die meanwhile.
    class cChildIterator
    {
    public:
        cScriptNode& operator*() const { return *m_Node; }
        void operator++() { m_Node = m_Node->m_NextSibling; }
        bool operator==(const cChildIterator&) const = default;

        cScriptNode* m_Node = nullptr;
    };

    /// A root.
    cScriptNode() = default;

    /// Binds a command and compiles a condition, then joins the parent as its last child. Throws
    /// cItemNotFoundException for an unknown command, and the parent stays as it was.
    cScriptNode(int id, cScriptNode& parent, const cScriptElement& element, CScriptFunctions& registry);

    cScriptNode(const cScriptNode&) = delete;
    cScriptNode& operator=(const cScriptNode&) = delete;

    cChildIterator begin() const { return {m_FirstChild}; }
    cChildIterator end() const { return {}; }
    bool HasChildren() const { return m_FirstChild != nullptr; }

    /// Whether some child is alive and is no condition.
    bool HasLiveStatement() const;

    /// False for the root, for conditions, and for all handlers but that of a death.
    bool LifetimeApplies() const;

    /// A command or a select.
    bool TakesParameters() const { return m_Kind == eScriptElement::Command || m_Kind == eScriptElement::Select; }

    int m_ID = 0;                      ///< Unique in the script.
    int m_Line = 0;                    ///< Of its element in its file; 0 where that is not known.
    const CString* m_Source = nullptr; ///< The file of its element, if it is not the tree's own; the tree keeps it.
    eScriptElement m_Kind = eScriptElement::Commands;
    CString m_Text = "Script";
    cScriptParameters m_Parameters; ///< Names are in lower case.
    cBaseScriptFunction* m_Command = nullptr;
    std::unique_ptr<cCompiledExpression> m_Condition;

    int m_Lifetime = 0; ///< The runs that are left; 0 for no end.
    bool m_IsAlive = true;
    bool m_IsInSwitch = false; ///< Some node above it is a switch.
    bool m_IsWatched = false;  ///< The group that a death handler names has been seen. Only the debugger shows it.
    bool m_HasBreakpoint = false;

    cScriptNode* m_Parent = nullptr;
    cScriptNode* m_FirstChild = nullptr;
    cScriptNode* m_LastChild = nullptr;
    cScriptNode* m_NextSibling = nullptr;
    cScriptNode* m_PreviousSibling = nullptr;

private:
    void ReadParameters(const cScriptElement& element);
    void JoinParent();
};
