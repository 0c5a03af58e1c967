#include "game/Script/ScriptNode.h"

#include "game/Script/ScriptElement.h"
#include "game/Script/ScriptFunctions.h"

using enum eScriptElement;

cScriptNode::cScriptNode(int id, cScriptNode& parent, const cScriptElement& element, CScriptFunctions& registry)
    : m_ID(id),
      m_Line(element.m_Line),
      m_Kind(element.m_Kind),
      m_Text(element.m_Text),
      m_Lifetime(element.m_Lifetime ? StringToInt(*element.m_Lifetime) : 1),
      m_IsInSwitch(parent.m_IsInSwitch || parent.m_Kind == Switch),
      m_Parent(&parent)
{
    if (TakesParameters())
        ReadParameters(element);
    if (m_Kind == Command)
        m_Command = &registry.Find(m_Text);
    if (m_Kind == Condition)
        m_Condition = std::make_unique<cCompiledExpression>(m_Text, registry.GetEvaluator().GetBudget());
    JoinParent();
}

bool cScriptNode::HasLiveStatement() const
{
    // From the end, because statements mostly die in order and conditions stand first.
    for (const cScriptNode* child = m_LastChild; child; child = child->m_PreviousSibling)
    {
        if (child->m_IsAlive && child->m_Kind != Condition)
            return true;
    }
    return false;
}

bool cScriptNode::LifetimeApplies() const
{
    switch (m_Kind)
    {
    case Condition:
    case OnJumpToSignaller:
    case OnJumpStart:
    case OnJumpEnd:
    case OnDestinationReached:
    case OnProductionFinished:
    case OnKeyPressed:
    case OnAbortAnim:
        return false;
    default:
        return m_Parent != nullptr;
    }
}

/// What follows a parameters element is not read.
void cScriptNode::ReadParameters(const cScriptElement& element)
{
    for (const cScriptElement& child : element.m_Children)
    {
        if (child.m_Kind == Parameters)
            return ReadParameters(child);
        if (child.m_Kind != Parameter)
            continue;
        m_Parameters.Add(CString(child.m_Text).MakeLower());
        m_Parameters.Add(child.m_Value.value_or("Not Found"));
    }
}

void cScriptNode::JoinParent()
{
    m_PreviousSibling = std::exchange(m_Parent->m_LastChild, this);
    (m_PreviousSibling ? m_PreviousSibling->m_NextSibling : m_Parent->m_FirstChild) = this;
}
