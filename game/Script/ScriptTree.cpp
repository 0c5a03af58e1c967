#include "game/Script/ScriptTree.h"

#include "game/Script/ScriptContext.h"
#include "game/Script/ScriptElement.h"
#include "game/Script/ScriptFunctions.h"

#include <algorithm>

namespace
{
constexpr size_t BYTES_PER_NODE = 200;
constexpr size_t BYTES_PER_PARAMETER = 100;

/// What a node takes that copies the element and all its parameters.
size_t SizeOfTexts(const cScriptElement& element)
{
    size_t size = element.m_Text.View().size() + (element.m_Value ? element.m_Value->View().size() : 0);
    for (const cScriptElement& child : element.m_Children)
    {
        if (child.m_Kind == eScriptElement::Parameter || child.m_Kind == eScriptElement::Parameters)
            size += BYTES_PER_PARAMETER + SizeOfTexts(child);
    }
    return size;
}
} // namespace

cScriptTree::cScriptTree(CScript& script, std::shared_ptr<CScriptFunctions> registry, CString path)
    : m_Script(&script),
      m_Registry(std::move(registry)),
      m_Path(std::move(path)),
      m_Handle(GetContext().m_Debugger.AddTree(*this)),
      m_Memory(GetContext().m_Memory, 0)
{
    m_Nodes.push_back(std::make_unique<cScriptNode>());
}

cScriptTree::~cScriptTree()
{
    GetContext().m_Debugger.RemoveTree(m_Handle);
}

cScriptContext& cScriptTree::GetContext() const
{
    return *m_Registry->GetContext();
}

cScriptNode& cScriptTree::AddNode(cScriptNode& parent, const cScriptElement& element, const CString* source)
{
    if (m_Nodes.size() > MAX_NODES)
        throw cScriptLimitError("Script limit: too many elements");
    m_Memory.Resize(m_Memory.GetAmount() + BYTES_PER_NODE + SizeOfTexts(element));

    const auto id = static_cast<int>(m_Nodes.size());
    std::unique_ptr<cScriptNode>& slot = m_Nodes.emplace_back();
    slot = std::make_unique<cScriptNode>(id, parent, element, *m_Registry);
    slot->m_Source = source;
    return *slot;
}

CString cScriptTree::PlaceOf(const cScriptNode& node) const
{
    return ScriptPlace(node.m_Source ? *node.m_Source : m_Path, node.m_Line);
}

bool cScriptTree::IsNewError(const cScriptNode& node, const CString& message)
{
    const size_t hash = std::hash<std::string_view>()(message.View());
    return std::exchange(m_LastErrors[node.m_ID], hash) != hash;
}

bool cScriptTree::IsNewLine(const cScriptNode& node, const CString& line)
{
    // A command may write two lines a run, so one is not enough; one whose lines name ever other objects must not
    // take ever more memory.
    constexpr size_t LINES_KEPT = 16;
    const size_t hash = std::hash<std::string_view>()(line.View());
    std::vector<size_t>& written = m_WrittenLines[node.m_ID];
    if (std::ranges::find(written, hash) != written.end())
        return false;
    if (written.size() == LINES_KEPT)
        written.clear();
    written.push_back(hash);
    return true;
}

void cScriptTree::TickLifetime(cScriptNode& node)
{
    if (!node.LifetimeApplies() || !node.m_IsAlive || node.m_Lifetime == 0)
        return;
    if (node.m_Lifetime > 1)
    {
        --node.m_Lifetime;
        return;
    }
    GetContext().m_Debugger.NodeEnded(*this, node);
    DeleteChildren(node);
    node.m_Kind = eScriptElement::Stepthru;
    node.m_IsAlive = false;
}

void cScriptTree::DeleteChildren(cScriptNode& node)
{
    for (cScriptNode& child : node)
    {
        GetContext().m_Debugger.NodeEnded(*this, child);
        DeleteChildren(child);
        child.m_Kind = eScriptElement::Stepthru;
        child.m_IsAlive = false;
    }
    node.m_FirstChild = node.m_LastChild = nullptr;
}
