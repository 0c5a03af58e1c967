#include "game/Script/ScriptTreeBuilder.h"

#include "COMMON/Expression/ParameterFindings.h"
#include "COMMON/Expression/ScriptErrorText.h"
#include "COMMON/Expression/ScriptFindings.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/ItemPlace.h"
#include "COMMON/System/Logs.h"
#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptElement.h"
#include "game/Script/SelectState.h"

#include <algorithm>
#include <map>

namespace
{
using enum eScriptElement;

/// What an include counts as besides its text, even one that fails.
constexpr size_t BYTES_PER_INCLUDE = 4096;

/// The command of a command element, the element's own name for the others.
const CString& StatementName(const cScriptElement& element)
{
    return element.m_Kind == Command ? element.m_Text : element.m_Name;
}

bool BuildsNothing(const cScriptElement& element)
{
    return element.m_IsRemark || BuildsNoNode(element.m_Kind);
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

cScriptTreeBuilder::cScriptTreeBuilder(cScriptTree& tree, const CString& textFile)
    : m_Tree(tree), m_Directory(cFileName(tree.GetPath()).GetDirectory())
{
    const CString textPath = cFileName(textFile).GetFullPath();
    if (!textPath.IsEmpty() && textPath != tree.GetPath())
        m_Sources.push_back(&m_Tree.KeepFileName(textPath));
}

void cScriptTreeBuilder::BuildNodeTree(const cScriptElement& root)
{
    m_LastSource = CurrentSource();
    m_LastLine = 0;
    try
    {
        BuildChildren(m_Tree.GetRoot(), root, 1);
    }
    catch (const cScriptLimitError& error)
    {
        ScriptLog.Write("%s: %s", ScriptPlace(m_LastSource ? *m_LastSource : m_Tree.GetPath(), m_LastLine),
                        error.GetText());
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
    m_LastSource = CurrentSource();
    m_LastLine = element.m_Line;
    try
    {
        if (depth > cScriptTree::MAX_DEPTH)
            throw cException(ScriptFindings::NestedTooDeeply());
        if (element.m_Kind == Include)
            BuildInclude(parent, element, depth);
        else
            BuildNode(parent, element, depth);
    }
    catch (const cScriptLimitError&)
    {
        throw;
    }
    catch (const cException& error)
    {
        const bool isUnknownCommand = dynamic_cast<const cItemNotFoundException*>(&error) && element.m_Kind == Command;
        const CString cause = isUnknownCommand ? "Script command not found: " + element.m_Text : error.GetText();
        ScriptLog.Write("%s: %s; the element is left out", PlaceOf(element), cause);
        ProgLog.Write("Script command not found: %s", StringToLower(element.m_Name));
        m_Tree.GetContext().Spend(cScriptContext::STEPS_PER_ERROR);
    }
}

void cScriptTreeBuilder::BuildNode(cScriptNode& parent, const cScriptElement& element, int depth)
{
    cScriptNode& node = m_Tree.AddNode(parent, element, CurrentSource());
    TellRepeatedParameters(node, element);
    if (node.m_Kind == Command)
        TellMissingParameter(node, element);
    if (node.m_Kind == Select)
        TellUnknownSelectParameters(node, element);
    if (element.m_IsResumePoint)
        m_Tree.m_ResumeNode = &node;
    if (!IsLeafStatement(node.m_Kind))
        BuildChildren(node, element, depth + 1);
}

void cScriptTreeBuilder::BuildInclude(cScriptNode& parent, const cScriptElement& include, int depth)
{
    const CString& name = include.m_Text;
    CountIncludedBytes(BYTES_PER_INCLUDE);
    m_Tree.GetContext().Spend(cScriptContext::STEPS_PER_FILE);
    const CString path = cFileName(name).GetFullPath();
    const std::optional<cScriptFile> file = cScriptFile::Find(m_Directory + path);
    if (!file)
        throw cException("The included file " + cScriptFile::WhyNotFound(m_Directory + path));
    if (file == cScriptFile::Find(m_Tree.GetPath()) || std::ranges::find(m_OpenFiles, *file) != m_OpenFiles.end())
        throw cException(ScriptFindings::IncludesItself(ShownFileNameOnDisk(m_Directory + path)));

    cScriptElement block;
    block.m_Kind = Commands;
    block.m_Line = include.m_Line;
    block.m_Text = path;
    block.m_Children = ReadScriptFile(*file, m_Directory + path).m_Children;
    DefaultEmptyLifetimes(block);

    // The block stands where the include stood; what it holds, in the included file.
    cScriptNode& node = m_Tree.AddNode(parent, block, CurrentSource());
    m_OpenFiles.push_back(*file);
    m_Sources.push_back(&m_Tree.KeepFileName(m_Directory + path));
    BuildChildren(node, block, depth + 1);
    m_Sources.pop_back();
    m_OpenFiles.pop_back();
}

cScriptElement cScriptTreeBuilder::ReadScriptFile(const cScriptFile& file, const CString& path)
{
    const std::optional<CString> text = file.ReadText(m_Tree.GetContext());
    if (!text)
        throw cException(CStringFormat("The included file %s cannot be read", ShownFileNameOnDisk(path)));
    CountIncludedBytes(text->View().size());
    try
    {
        return cScriptElement::Parse(*text);
    }
    catch (const cScriptParseError& error)
    {
        throw cException(CStringFormat("The included file cannot be parsed: %s", error.InFile(path)));
    }
}

/// A command reads one value for each of its names, so the others are lost.
void cScriptTreeBuilder::TellRepeatedParameters(const cScriptNode& node, const cScriptElement& element)
{
    std::map<std::string_view, int> counts;
    const cScriptParameters& parameters = node.m_Parameters;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
        ++counts[parameters.Peek(index).View()];
    for (const auto& [name, count] : counts)
    {
        if (count > 1)
            ScriptLog.Write("%s: The parameter '%s' is given %d times, and %s takes only one of them", PlaceOf(element),
                            CString(name), count, StatementName(element));
    }
}

/// The command runs all the same, with 0 for what is missing.
void cScriptTreeBuilder::TellMissingParameter(const cScriptNode& node, const cScriptElement& element)
{
    if (const std::optional<CString> missing =
            ParameterFindings::TellMissingParameter(node.m_Command->GetName(), node.m_Parameters))
        ScriptLog.Write("%s: %s", PlaceOf(element), *missing);
}

/// A command finds out which parameters it takes only as it runs; a Select takes the same ones wherever it stands.
void cScriptTreeBuilder::TellUnknownSelectParameters(const cScriptNode& node, const cScriptElement& element)
{
    const cScriptParameters& parameters = node.m_Parameters;
    std::vector<int> unknown;
    for (int index = 0; index + 1 < parameters.GetCount(); index += 2)
    {
        if (!cSelectState::TakesParameter(parameters.Peek(index).View()))
            unknown.push_back(index);
    }
    if (!unknown.empty())
        ScriptLog.Write("%s: %s", PlaceOf(element),
                        ParameterFindings::NoSuchParameters(StatementName(element), parameters, unknown));
}

const CString* cScriptTreeBuilder::CurrentSource() const
{
    return m_Sources.empty() ? nullptr : m_Sources.back();
}

CString cScriptTreeBuilder::PlaceOf(const cScriptElement& element) const
{
    return ScriptPlace(m_Sources.empty() ? m_Tree.GetPath() : *m_Sources.back(), element.m_Line);
}

void cScriptTreeBuilder::CountIncludedBytes(size_t count)
{
    m_IncludedBytes += count;
    if (m_IncludedBytes > cScriptFile::MAX_SIZE)
        throw cScriptLimitError("Script limit: too much is included");
}
