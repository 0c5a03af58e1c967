#pragma once

#include "COMMON/Expression/AffordableXml.h"
#include "COMMON/Expression/ScriptFindings.h"
#include "game/Script/ScriptNode.h"

#include <deque>
#include <map>
#include <vector>

class CScript;
class cScriptContext;

/// The nodes of one run of a script.
///
/// A command can restart or destroy the very script that runs it. So whoever walks a tree shares in owning it and its
/// registry, and the script only lets go of it. For the same reason a dead node is unlinked, but freed with the tree.
class cScriptTree
{
public:
    static constexpr size_t MAX_NODES = MAX_SCRIPT_NODES;
    static constexpr int MAX_DEPTH = ScriptFindings::MAX_TREE_DEPTH;

    /// With only a root. The path is for the debugger to show.
    cScriptTree(CScript& script, std::shared_ptr<CScriptFunctions> registry, CString path);
    ~cScriptTree();

    cScriptTree(const cScriptTree&) = delete;
    cScriptTree& operator=(const cScriptTree&) = delete;

    /// Null once the script has been restarted or destroyed.
    CScript* GetScript() const { return m_Script; }
    void Abandon() { m_Script = nullptr; }

    CScriptFunctions& GetRegistry() const { return *m_Registry; }
    cScriptContext& GetContext() const;
    const CString& GetPath() const { return m_Path; }

    /// Different for every tree of a host.
    uint32_t GetHandle() const { return m_Handle; }

    cScriptNode& GetRoot() const { return *m_Nodes.front(); }

    /// Null if no node has the identifier.
    cScriptNode* FindNode(uint32_t id) const { return id < m_Nodes.size() ? m_Nodes[id].get() : nullptr; }

    /// Throws what the node's constructor throws, or cScriptLimitError. An identifier is used up even so. The source
    /// is the name of the file that the element stands in, as KeepFileName gave it; null for the tree's own.
    cScriptNode& AddNode(cScriptNode& parent, const cScriptElement& element, const CString* source = nullptr);

    /// Keeps a name for the nodes of an included file to point to, as long as the tree lives.
    const CString& KeepFileName(const CString& name) { return m_FileNames.emplace_back(name); }

    /// "file, line N" of the element that the node was built from, for messages.
    CString PlaceOf(const cScriptNode& node) const;

    /// Whether the node's last error had another message; remembers this one.
    bool IsNewError(const cScriptNode& node, const CString& message);

    /// Whether the node has not yet written this line of a command's; remembers it. Of a node that writes ever other
    /// lines, it remembers only the latest few.
    bool IsNewLine(const cScriptNode& node, const CString& line);

    /// Counts one run of the node. After its last one it dies, with everything below it.
    void TickLifetime(cScriptNode& node);

    void DeleteChildren(cScriptNode& node);

    /// Where the next walk begins instead of at the root: the node after a callscript.
    cScriptNode* m_ResumeNode = nullptr;

private:
    CScript* m_Script;
    std::shared_ptr<CScriptFunctions> m_Registry;
    CString m_Path;
    uint32_t m_Handle;
    cScriptQuota::cShare m_Memory;
    std::vector<std::unique_ptr<cScriptNode>> m_Nodes; ///< By identifier.
    std::deque<CString> m_FileNames;
    std::map<int, size_t> m_LastErrors;                ///< A hash of the message, by node identifier.
    std::map<int, std::vector<size_t>> m_WrittenLines; ///< Hashes of the lines, by node identifier.
};
