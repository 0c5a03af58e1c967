#pragma once

#include "tools/Tracewell/ElementSnapshot.h"

#include <functional>
#include <list>
#include <map>
#include <optional>

class cDebuggerView;

struct cElementNode
{
    CString m_Label;
    std::optional<cElementSnapshot> m_Snapshot; ///< Every node but "Scripts" has one.
    cElementNode* m_Parent = nullptr;           ///< Null at the top level.
    std::list<cElementNode> m_Children;
};

/// The debugger's mirror of the running scripts: the node "Scripts", below it one for each script, and below
/// those the elements. What has no parent here stands at the top level. Every change is passed on to the view.
class cElementTree
{
public:
    explicit cElementTree(cDebuggerView& view) : m_View(view) {}

    /// Leaves "Scripts" alone in the tree.
    void Reset();

    /// Leaves nothing, not even "Scripts".
    void Clear();

    /// Takes the place of whatever bears the same script id, which a game that died has left behind.
    void AddScript(const ScriptDebugBlock& record);
    void AddElement(const ScriptDebugBlock& record);

    /// With all that is below it.
    void Remove(cElementNode& node);

    /// These give null if there is no such node, and otherwise the first from the top down.
    cElementNode* FindNode(int32_t elementId, uint32_t scriptId);
    cElementNode* FindChangedNode(uint32_t scriptId);

    /// Looks at `start` and below it, or everywhere if it is null.
    cElementNode* SearchNode(std::string_view pattern, cElementNode* start);

private:
    using cKey = std::pair<uint32_t, int32_t>; ///< Script and element.
    using cTest = std::function<bool(const cElementSnapshot&)>;

    static cKey GetKey(const ScriptDebugBlock& record) { return {record.scriptId, record.elementId}; }
    static cElementNode* FindFirst(cElementNode& start, const cTest& test);
    static cElementNode* FindFirst(std::list<cElementNode>& nodes, const cTest& test);

    std::list<cElementNode>& GetChildren(cElementNode* parent) { return parent ? parent->m_Children : m_TopLevel; }
    cElementNode& Append(cElementNode* parent, CString label, std::optional<cElementSnapshot> snapshot);
    void Forget(cElementNode& node);

    cDebuggerView& m_View;
    std::list<cElementNode> m_TopLevel;
    cElementNode* m_Scripts = nullptr;
    std::multimap<cKey, cElementNode*> m_Index; ///< A long script is announced one element at a time.
};
