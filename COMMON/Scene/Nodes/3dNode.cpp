#include "COMMON/Scene/Nodes/3dNode.h"

#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/Math/Rotation.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Lights/Universe.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

c3dNode::c3dNode()
{
    SetLightGroup(cUniverse::DEFAULT_GROUP);
}

c3dNode::~c3dNode()
{
    JoinLightGroup(nullptr);
    ReleaseScene();
    ReleaseParent();
    while (!m_Elements.empty())
        m_Elements.pop_back();
    ReleaseChildren();
}

void c3dNode::ApplyBase(cBase3dRoot& base)
{
    auto& definition = static_cast<cBase3dNode&>(base);
    TakeBaseMover(definition);
    c3dRoot::ApplyBase(base);

    for (cBase3dRoot* elementBase : definition.GetElements())
    {
        std::unique_ptr<c3dRoot> element = CreateFromBase(*elementBase);
        element->ApplyBase(*elementBase);
        AddElement(std::move(element));
    }
    PropagateScene(GetScene());

    SetPosition(definition.m_Position);
    SetRotation(definition.m_Rotation);
    SetScale(definition.m_Scale);
    m_NoCull = definition.m_NoCull;
}

void c3dNode::CreateOwnBase(const tRef<cBase3dNode>& base)
{
    SetBase(base);
    ApplyBase(*base);
}

void c3dNode::CopyTo(c3dNode& other) const
{
    other.SetPosition(m_Position);
    other.SetRotation(GetRotation());
    other.SetScale(GetBase() ? GetBase()->m_Scale : m_Scale);
    other.m_NoCull = m_NoCull;
    cMotivator::CopyTo(other);
    cSceneDepender3dRoot::CopyTo(other);

    // Room made first lays the copy out in memory in the order in which a frame walks through it.
    other.ReserveNodes(GetNodes().GetCount());
    other.m_Elements.reserve(m_Elements.size());
    for (const std::unique_ptr<c3dRoot>& element : m_Elements)
    {
        if (std::unique_ptr<c3dRoot> copy = element->Clone())
            other.AddElement(std::move(copy));
    }
}

void c3dNode::TakeElement(std::unique_ptr<c3dRoot> element)
{
    element->SetParent(this);
    element->m_IsElement = true;
    m_Elements.push_back(std::move(element));
}

std::unique_ptr<c3dRoot> c3dNode::RemoveElement(c3dRoot& element)
{
    const auto entry = std::ranges::find(m_Elements, &element, &std::unique_ptr<c3dRoot>::get);
    if (entry == m_Elements.end())
        return nullptr;

    std::unique_ptr<c3dRoot> removed = std::move(*entry);
    m_Elements.erase(entry);
    removed->m_IsElement = false;
    removed->SetParent(nullptr);
    return removed;
}

void c3dNode::SetPosition(const tVec3<float>& position)
{
    m_Position = position;
    OnLocalChanged();
}

void c3dNode::SetRotation(const quat& rotation)
{
    if (const cNodeRotationSource* source = std::exchange(m_RotationSource, nullptr))
        source->OnReleased(*this);
    m_RotationPending = false;
    m_Rotation = rotation;
    OnLocalChanged();
}

void c3dNode::DeferRotation(const cNodeRotationSource& source)
{
    if (const cNodeRotationSource* former = std::exchange(m_RotationSource, &source); former && former != &source)
        former->OnReleased(*this);
    // While a deferred rotation is still to be taken, nothing has read what was made from it: all of that is stale.
    if (std::exchange(m_RotationPending, true))
        return;
    OnLocalChanged();
}

void c3dNode::EndDeferredRotation(const cNodeRotationSource& source)
{
    if (m_RotationSource != &source)
        return;
    if (m_RotationPending)
        TakeDeferredRotation();
    m_RotationSource = nullptr;
}

void c3dNode::TakeDeferredRotation() const
{
    m_RotationPending = false;
    m_Rotation = m_RotationSource->MakeRotation(*this);
}

void c3dNode::SetScale(const tVec3<float>& scale)
{
    m_Scale = scale;
    OnLocalChanged();
}

void c3dNode::SetLocalMatrix(const mat4x4& local)
{
    // Taken apart first: the matrix may be this node's own. The scale must be out of the axes before they give a turn.
    const tVec3<float> position = local.Translation();
    const tVec3<float> scale(local.Row(0).Length(), local.Row(1).Length(), local.Row(2).Length());
    const mat4x4 turn =
        mat4x4::FromAxes(local.Row(0).Normalized(), local.Row(1).Normalized(), local.Row(2).Normalized());

    SetPosition(position);
    SetRotation(QuatNormalize(QuatFromMat4x4(turn)));
    SetScale(scale);
}

mat4x4 c3dNode::BuildLocalMatrix() const
{
    return QuatObjectMatrix(m_Position, GetRotation(), m_Scale);
}

tVec3<float> c3dNode::GetWorldAxisX() const
{
    // Without a parent the world matrix is the local one, and a stale local one would be BuildLocalMatrix's.
    if (IsWorldMatrixValid() || GetParent())
        return GetWorldMatrix().Row(0);
    const tVec3<float> axis = m_LocalValid ? m_Local.Row(0) : QuatObjectAxisX(GetRotation(), m_Scale.x);
#ifndef NDEBUG
    // The checked build makes the whole matrix as well.
    if (const tVec3<float> full = GetWorldMatrix().Row(0); std::memcmp(&full, &axis, sizeof axis) != 0)
    {
        std::fprintf(stderr, "A node's x axis differs from row 0 of its world matrix\n");
        std::abort();
    }
#endif
    return axis;
}

float c3dNode::GetMaxWorldScale() const
{
    const mat4x4& world = GetWorldMatrix();
    return std::sqrt(std::max({world.Row(0).LengthSq(), world.Row(1).LengthSq(), world.Row(2).LengthSq()}));
}

void c3dNode::SetHidden(bool hidden)
{
    if (hidden == IsHidden())
        return;
    cMotivator::SetHidden(hidden);
    NotifyParent();
}

bool c3dNode::IsHiddenInTree() const
{
    return IsHidden() || (GetParent() && GetParent()->IsHiddenInTree());
}

void c3dNode::OnLocalChanged()
{
    c3dRoot::OnLocalChanged();
    OnTransformChanged();
    NotifyParent();
}

void c3dNode::OnTransformChanged()
{
    InvalidateWorldMatrix();
}

void c3dNode::OnWorldMatrixInvalidated()
{
    const uint8_t readers = std::exchange(m_ReaderCount, 0);
    InvalidateChildren(std::span(m_Readers).first(std::min<int>(readers, READER_ROOM)), readers == TOO_MANY_READERS);
}

void c3dNode::OnSceneChanged()
{
    PropagateScene(GetScene());
}

void c3dNode::OnInnerNodeChanged()
{
    NotifyParent();
}

void c3dNode::NotifyParent()
{
    if (c3dNode* parent = GetParent())
        parent->OnInnerNodeChanged();
}

void c3dNode::SetFrame(int animation, float time, float)
{
    if (cMover* mover = GetMover())
    {
        PROFILE_SCOPE("Engine", "_3DNode_SetFrame");
        mover->SetFrame(animation, time, 1);
    }
    SetChildFrames(animation, time);
}

void c3dNode::SetFrameBlend(int animationA, float timeA, int animationB, float timeB, float blend)
{
    if (cMover* mover = GetMover())
        mover->SetFrameBlend(animationA, timeA, animationB, timeB, blend);
    SetChildFrameBlends(animationA, timeA, animationB, timeB, blend);
}

void c3dNode::SetChildFrames(int animation, float time)
{
    if (!IsAnimatedBelow())
        return;
    for (c3dNode* node : GetNodes())
        node->SetFrame(animation, time, 1);
}

void c3dNode::SetChildFrameBlends(int animationA, float timeA, int animationB, float timeB, float blend)
{
    if (!IsAnimatedBelow())
        return;
    for (c3dNode* node : GetNodes())
        node->SetFrameBlend(animationA, timeA, animationB, timeB, blend);
}

void c3dNode::SetLightGroup(uint32_t key)
{
    SetLightGroupPtr(&cUniverse::Get().GetOrAddGroup(key));
}

void c3dNode::SetLightGroupPtr(cLightGroup* group)
{
    JoinLightGroup(group);
    for (c3dNode* node : GetNodes())
        node->SetLightGroupPtr(group);
}

void c3dNode::JoinLightGroup(cLightGroup* group)
{
    if (m_LightGroup == group)
        return;
    if (m_LightGroup)
        m_LightGroup->m_Nodes.Remove(m_LightGroupSlot);
    m_LightGroup = group;
    if (m_LightGroup)
        m_LightGroup->m_Nodes.Add(*this, m_LightGroupSlot);
}

c3dRoot* c3dNode::FindNode(std::string_view name, int n) const
{
    return FindBelow(StringToUpper(name), n);
}

c3dRoot* c3dNode::FindBelow(const CString& upperName, int& skip) const
{
    const auto isWanted = [&](const c3dRoot& object) {
        return object.GetBase() && object.GetName() == upperName && skip-- == 0;
    };

    for (c3dNode* node : GetNodes())
    {
        if (isWanted(*node))
            return node;
        if (c3dRoot* found = node->FindBelow(upperName, skip))
            return found;
    }
    for (cFlare* flare : GetFlares())
    {
        if (isWanted(*flare))
            return flare;
    }
    return nullptr;
}

void c3dNode::CollectNodesByIndex(tArray<c3dNode*>& table)
{
    if (const int index = GetBase() ? GetBase()->GetIndex() : cBase3dNode::NO_INDEX; index >= 0)
    {
        while (table.GetCount() <= index)
            table.Add(nullptr);
        table[index] = this;
    }
    for (c3dNode* node : GetNodes())
        node->CollectNodesByIndex(table);
}

bool c3dNode::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    const bool hasContents = !GetNodes().IsEmpty() || !GetSpriteGroups().IsEmpty();
    return hasContents && !IsHidden() && AccumulateChildBounds(Concatenate(GetLocalMatrix(), space), bounds);
}

bool c3dNode::AccumulateChildBounds(const mat4x4& space, box3& bounds)
{
    bool added = false;
    for (c3dNode* node : GetNodes())
        added |= node->AccumulateBounds(space, bounds);
    for (cSpriteGroup* group : GetSpriteGroups())
        added |= group->AccumulateBounds(space, bounds);
    return added;
}

void c3dNode::UpdateLodFactors()
{
    for (c3dNode* node : GetNodes())
        node->UpdateLodFactors();
}

void c3dNode::ApplyAlphaRamp(std::span<const tVec3<float>, 8> corners)
{
    for (c3dNode* node : GetNodes())
        node->ApplyAlphaRamp(corners);
}

void c3dNode::DiscardSystemCopies()
{
    for (c3dNode* node : GetNodes())
        node->DiscardSystemCopies();
    for (cSpriteGroup* group : GetSpriteGroups())
        group->DiscardSystemCopies();
}

bool c3dNode::IntersectMesh(const line3&, tVec3<float>&, tVec3<float>&)
{
    return false;
}

void c3dNode::MarkDrawn()
{
    if (const cScene* scene = GetScene())
        m_DrawnFrame = scene->GetFrameCounter();
}
