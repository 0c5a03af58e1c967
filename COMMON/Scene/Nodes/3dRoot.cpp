#include "COMMON/Scene/Nodes/3dRoot.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Nodes/3dLink.h"

#include <algorithm>
#include <cassert>
#include <span>

void c3dRoot::DeleteSelf()
{
    if (m_IsElement)
        m_Parent->RemoveElement(*this);
    else
        cRoot::DeleteSelf();
}

void c3dRoot::ApplyBase(cBase3dRoot&)
{
    OnLocalChanged();
}

const CString& c3dRoot::GetName() const
{
    static const CString noName;
    return m_Base ? m_Base->GetName() : noName;
}

void c3dRoot::SetParent(c3dNode* parent)
{
    if (parent == m_Parent)
        return;
    RequireNoLoop(parent);

    if (!m_IsElement)
        Relink(parent);
    else if (parent)
        parent->AddElement(m_Parent->RemoveElement(*this));
    else
        throw cException("c3dRoot.SetParent() - An element cannot be left without an owner!");
}

void c3dRoot::RequireNoLoop(const c3dNode* parent) const
{
    for (const c3dRoot* above = parent; above; above = above->m_Parent)
    {
        if (above == this)
            throw cException("c3dRoot.SetParent() - An object cannot hang below itself!");
    }
}

void c3dRoot::Relink(c3dNode* parent)
{
    if (parent == m_Parent)
        return;
    ReleaseParent();
    m_Parent = parent;
    if (m_Parent)
        m_Parent->AddChild(*this);
    OnLocalChanged();
}

void c3dRoot::ReleaseParent()
{
    c3dNode* const parent = std::exchange(m_Parent, nullptr);
    if (!parent)
        return;
    parent->DropReader(*this);
    m_InParentNodes = false;
    parent->RemoveChild(*this);
    if (IsKindOf<c3dNode>())
        parent->OnInnerNodeChanged();
}

c3dRoot::~c3dRoot()
{
    ReleaseParent();
    ClearLinks();
}

void c3dRoot::ClearLinks()
{
    while (c3dLinkEntry* link = m_FirstLink)
        link->Detach();
}

cModel* c3dRoot::FindParentModel() const
{
    for (c3dNode* above = m_Parent; above; above = above->GetParent())
    {
        if (cModel* model = KindCast<cModel>(above))
            return model;
    }
    return nullptr;
}

cModel* c3dRoot::FindOwnerModel() const
{
    c3dNode* owner = GetManager();
    while (owner && !owner->IsKindOf<cModel>())
        owner = owner->GetManager();
    return static_cast<cModel*>(owner);
}

const mat4x4& c3dRoot::GetParentWorldMatrix() const
{
    if (!m_Parent)
        return IdentityMat4x4;
    m_Parent->m_WorldUsedBelow = true;
    if (m_InParentNodes && !std::exchange(m_ReadsParentWorld, true))
    {
        // Reading is not a change of the node; the parent only notes whom to tell of its next move.
        m_Parent->AddReader(const_cast<c3dNode&>(static_cast<const c3dNode&>(*this)));
    }
    return m_Parent->GetWorldMatrix();
}

void c3dRoot::AddReader(c3dNode& node) const
{
    if (m_ReaderCount < READER_ROOM)
        m_Readers[m_ReaderCount] = &node;
    if (m_ReaderCount != TOO_MANY_READERS)
        ++m_ReaderCount;
}

void c3dRoot::DropReader(const c3dRoot& child)
{
    if (!std::exchange(child.m_ReadsParentWorld, false) || m_ReaderCount == TOO_MANY_READERS)
        return;
    const auto readers = std::span(m_Readers).first(m_ReaderCount);
    const auto place = std::ranges::find(readers, &child);
    assert(place != readers.end());
    *place = readers.back();
    --m_ReaderCount;
}

void c3dRoot::UpdateLocalMatrix() const
{
    m_Local = BuildLocalMatrix();
    m_LocalValid = true;
}

void c3dRoot::UpdateWorldMatrix() const
{
    // Stamps count the workings out of all objects together, so that none is ever given twice.
    static uint64_t lastStamp = 0;
    if (m_Parent)
        m_World.Mul_4x4(GetParentWorldMatrix(), GetLocalMatrix());
    else
        m_World = GetLocalMatrix();
    m_WorldStamp = ++lastStamp;
    m_WorldValid = true;
}

void c3dRoot::InvalidateWorldMatrix()
{
    m_WorldValid = false;
    if (std::exchange(m_WorldUsedBelow, false))
        OnWorldMatrixInvalidated();
}

void c3dRoot::OnLocalChanged()
{
    m_LocalValid = false;
    InvalidateWorldMatrix();
}

void c3dRoot::OverrideLocalMatrix(const mat4x4& local)
{
    m_Local = local;
    m_LocalValid = true;
    InvalidateWorldMatrix();
}

void c3dRoot::CopyTo(c3dRoot& other) const
{
    other.SetBase(m_Base);
    if (!m_IsElement)
        other.SetParent(m_Parent);
}

std::unique_ptr<c3dRoot> CreateFromBase(cBase3dRoot& base)
{
    std::unique_ptr<c3dRoot> instance = base.CreateInstance();
    instance->SetBase(&base);
    return instance;
}
