#pragma once

#include "game/Script/ScriptFile.h"
#include "game/Script/ScriptTree.h"

/// Makes the nodes of a script from its elements, and expands its includes. An element that cannot be built is logged
/// and left out with all that it holds.
class cScriptTreeBuilder
{
public:
    /// Includes are relative to the directory of the tree's path.
    explicit cScriptTreeBuilder(cScriptTree& tree);

    /// A script beyond the limits is logged, and keeps the nodes built by then.
    void BuildNodeTree(const cScriptElement& root);

private:
    void BuildChildren(cScriptNode& parent, const cScriptElement& element, int depth);
    void BuildElement(cScriptNode& parent, const cScriptElement& element, int depth);
    void BuildNode(cScriptNode& parent, const cScriptElement& element, int depth);
    void BuildInclude(cScriptNode& parent, const CString& name, int depth);
    cScriptElement ReadScriptFile(const cScriptFile& file);
    void CountIncludedBytes(size_t count);

    cScriptTree& m_Tree;
    CString m_Directory;
    std::vector<cScriptFile> m_OpenFiles; ///< The includes that are being expanded.
    size_t m_IncludedBytes = 0;
};
