#include "game/Script/ScriptTreeBuilder.h"

#include "COMMON/System/FileName.h"
#include "COMMON/System/Logs.h"
#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptElement.h"

#include <algorithm>

namespace
{
using enum eScriptElement;

/// What an include counts as besides its text, even one that fails.
constexpr size_t BYTES_PER_INCLUDE = 4096;

bool BuildsNothing(const cScriptElement& element)
{
    const eScriptElement kind = element.m_Kind;
    return element.m_IsRemark || kind == Script || kind == Stepthru || kind == Parameter || kind == Parameters ||
           kind == Conditions;
}

/// An empty Lifetime is 0 in a script's own file, but 1 in an included one.
void DefaultEmptyLifetimes(cScriptElement& element)
{
    if (element.m_Lifetime && element.m_Lifetime->IsEmpty())
        element.m_Lifetime.reset();
    for (cScriptElement& child : element.m_Children)
        DefaultEmptyLifetimes(child);
}
} // namespace

cScriptTreeBuilder::cScriptTreeBuilder(cScriptTree& tree)
    : m_Tree(tree), m_Directory(cFileName(tree.GetPath()).GetDirectory())
{
}

void cScriptTreeBuilder::BuildNodeTree(const cScriptElement& root)
{
    try
    {
        BuildChildren(m_Tree.GetRoot(), root, 1);
    }
    catch (const cScriptLimitError& error)
    {
        ScriptLog.Write("%s (%s)", error.GetText(), m_Tree.GetPath());
    }
}

void cScriptTreeBuilder::BuildChildren(cScriptNode& parent, const cScriptElement& element, int depth)
{
    for (const cScriptElement& child : element.m_Children)
    {
        if (!BuildsNothing(child))
            BuildElement(parent, child, depth);
    }
}

void cScriptTreeBuilder::BuildElement(cScriptNode& parent, const cScriptElement& element, int depth)
{
    try
    {
        if (depth > cScriptTree::MAX_DEPTH)
            throw cException("The element is nested too deeply");
        if (element.m_Kind == Include)
            BuildInclude(parent, element.m_Text, depth);
        else
            BuildNode(parent, element, depth);
    }
    catch (const cScriptLimitError&)
    {
        throw;
    }
    catch (const cException&)
    {
        ProgLog.Write("Script command not found: %s", StringToLower(element.m_Name));
        m_Tree.GetContext().Spend(cScriptContext::STEPS_PER_ERROR);
    }
}

void cScriptTreeBuilder::BuildNode(cScriptNode& parent, const cScriptElement& element, int depth)
{
    cScriptNode& node = m_Tree.AddNode(parent, element);
    if (element.m_IsResumePoint)
        m_Tree.m_ResumeNode = &node;
    if (!cScriptNode::IsLeaf(node.m_Kind))
        BuildChildren(node, element, depth + 1);
}

void cScriptTreeBuilder::BuildInclude(cScriptNode& parent, const CString& name, int depth)
{
    CountIncludedBytes(BYTES_PER_INCLUDE);
    m_Tree.GetContext().Spend(cScriptContext::STEPS_PER_FILE);
    const CString path = cFileName(name).GetFullPath();
    const std::optional<cScriptFile> file = cScriptFile::Find(m_Directory + path);
    if (!file)
        throw cFileNotFoundException(path);
    if (file == cScriptFile::Find(m_Tree.GetPath()) || std::ranges::find(m_OpenFiles, *file) != m_OpenFiles.end())
        throw cFileException(path, "The file includes itself");

    cScriptElement block;
    block.m_Kind = Commands;
    block.m_Text = path;
    block.m_Children = ReadScriptFile(*file).m_Children;
    DefaultEmptyLifetimes(block);

    m_OpenFiles.push_back(*file);
    BuildNode(parent, block, depth);
    m_OpenFiles.pop_back();
}

cScriptElement cScriptTreeBuilder::ReadScriptFile(const cScriptFile& file)
{
    const CString text = file.ReadText(m_Tree.GetContext()).value_or(CString());
    CountIncludedBytes(text.View().size());
    std::optional<cScriptElement> root = cScriptElement::Parse(text);
    if (!root)
        throw cException("The included file is no script");
    return std::move(*root);
}

void cScriptTreeBuilder::CountIncludedBytes(size_t count)
{
    m_IncludedBytes += count;
    if (m_IncludedBytes > cScriptFile::MAX_SIZE)
        throw cScriptLimitError("Script limit: too much is included");
}
