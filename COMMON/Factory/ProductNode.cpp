#include "COMMON/Factory/ProductNode.h"

void cProductNode::AddChild(cProductNode& child)
{
    cProductNode** link = &m_FirstChild;
    while (*link && (*link)->m_ClassID < child.m_ClassID)
        link = &(*link)->m_NextSibling;

    child.m_Parent = this;
    child.m_NextSibling = std::exchange(*link, &child);
}

const cProductNode* cProductNode::GetNextUnder(const cProductNode& top) const
{
    if (m_FirstChild)
        return m_FirstChild;
    for (const cProductNode* node = this; node != &top; node = node->m_Parent)
    {
        if (node->m_NextSibling)
            return node->m_NextSibling;
    }
    return nullptr;
}
