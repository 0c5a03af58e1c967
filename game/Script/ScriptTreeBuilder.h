#pragma once

#include "game/Script/ScriptFile.h"
#include "game/Script/ScriptTree.h"

/// Makes the nodes of a script from its elements, and expands its includes. An element that cannot be built is logged,
/// with its file, line and cause, and left out with all that it holds.
class cScriptTreeBuilder
{
public:
    /// Includes are relative to the directory of the tree's path. The text may come from another file, the script
    /// that a saved game keeps beside it: messages then name that one.
    explicit cScriptTreeBuilder(cScriptTree& tree, const CString& textFile = {});

    /// A script beyond the limits is logged, and keeps the nodes built by then.
    void BuildNodeTree(const cScriptElement& root);

private:
    void BuildChildren(cScriptNode& parent, const cScriptElement& element, int depth);
    void BuildElement(cScriptNode& parent, const cScriptElement& element, int depth);
    void BuildNode(cScriptNode& parent, const cScriptElement& element, int depth);
    void BuildInclude(cScriptNode& parent, const cScriptElement& include, int depth);
    void TellRepeatedParameters(const cScriptNode& node, const cScriptElement& element);
    void TellMissingParameter(const cScriptNode& node, const cScriptElement& element);
    void TellUnknownSelectParameters(const cScriptNode& node, const cScriptElement& element);
    cScriptElement ReadScriptFile(const cScriptFile& file, const CString& path);
    void CountIncludedBytes(size_t count);
    const CString* CurrentSource() const; ///< Null for the tree's own file.
    CString PlaceOf(const cScriptElement& element) const;

    cScriptTree& m_Tree;
    CString m_Directory;
    std::vector<cScriptFile> m_OpenFiles;  ///< The includes that are being expanded.
    std::vector<const CString*> m_Sources; ///< The file of each, as the tree keeps its name.
    size_t m_IncludedBytes = 0;
    /// Where the element being built stands, for a limit that it meets: its file, null for the tree's own, and line.
    const CString* m_LastSource = nullptr;
    int m_LastLine = 0;
};
