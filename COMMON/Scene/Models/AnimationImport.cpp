#include "COMMON/Scene/Models/AnimationImport.h"

#include "COMMON/Scene/Animation/3dNodeKeyframer.h"
#include "COMMON/Scene/Models/Model.h"

namespace
{
// A track without keys would leave the node as the animation before had it, so a constant one has one key.

cByteTrack MakeConstantTrack(bool hidden)
{
    return {hidden, {{0, hidden}}};
}

template <class Track, class Value> Track MakeConstantTrack(const Value& value)
{
    Track track{.m_Value = value, .m_Spline = {}};
    track.m_Spline.AddKey({0, value});
    return track;
}

/// Gives the list an entry at `index`: the first of the imported ones if there is any. The rest is constant.
template <class Track>
void ExtendTracks(tArray<Track>& tracks, int index, const tArray<Track>& imported, const Track& constant)
{
    const Track added = imported.IsEmpty() ? constant : imported[0];
    while (tracks.GetCount() <= index)
        tracks.Add(tracks.GetCount() == index ? added : constant);
}

void ExtendKeyframer(cBase3dNodeKeyframer& keys, int index, const cBase3dNodeKeyframer& imported,
                     const cBase3dNode& rest)
{
    ExtendTracks(keys.m_VisibilityTracks, index, imported.m_VisibilityTracks, MakeConstantTrack(rest.m_Hidden));
    ExtendTracks(keys.m_PositionTracks, index, imported.m_PositionTracks,
                 MakeConstantTrack<cVec3Track>(rest.m_Position));
    ExtendTracks(keys.m_RotationTracks, index, imported.m_RotationTracks,
                 MakeConstantTrack<cQuatTrack>(rest.m_Rotation));
    ExtendTracks(keys.m_ScaleTracks, index, imported.m_ScaleTracks, MakeConstantTrack<cVec3Track>(rest.m_Scale));
}

cBase3dNodeKeyframer* GetLiveKeys(const c3dNode* node)
{
    const c3dNodeKeyframer* mover = node ? KindCast<c3dNodeKeyframer>(node->GetMover()) : nullptr;
    return mover ? &mover->GetBase() : nullptr;
}

const c3dNode* FindChild(const c3dNode* parent, const CString& name)
{
    if (!parent)
        return nullptr;
    const auto found = std::ranges::find(parent->GetNodes(), name, &c3dNode::GetName);
    return found == parent->GetNodes().end() ? nullptr : *found;
}

/// `newIndex` is that of the section to add; without one, only missing movers are made.
void ImportNode(c3dNode& target, const c3dNode* source, std::optional<int> newIndex)
{
    cBase3dNode* base = target.GetBase();
    if (!base)
        return;

    const cBase3dNodeKeyframer* imported = GetLiveKeys(source);
    if (imported && newIndex && !target.GetMover() && !base->m_MoverPrototype)
        base->m_MoverPrototype = MakeRef<cBase3dNodeKeyframer>();

    // The prototype may stem from an import that another model of the file made.
    if (!target.GetMover() && base->m_MoverPrototype && (imported || newIndex))
        target.SetMover(base->m_MoverPrototype->CreateMover());

    if (newIndex)
    {
        const cBase3dNodeKeyframer none;
        if (cBase3dNodeKeyframer* keys = GetLiveKeys(&target))
            ExtendKeyframer(*keys, *newIndex, imported ? *imported : none, *base);
        base->m_AnimatedBelow |= source && source->IsAnimatedBelow();
    }

    for (c3dNode* child : target.GetNodes())
    {
        if (child->GetManager() == &target)
            ImportNode(*child, FindChild(source, child->GetName()), newIndex);
    }
}
} // namespace

void ImportAnimation(cModel& target, const cModel& source, const CString& sectionName)
{
    cBaseModel* base = target.GetBaseModel();
    if (!base || source.GetBaseModel()->GetAnimationCount() == 0)
        return;

    std::optional<int> newIndex;
    if (!base->HasAnimation(sectionName))
        newIndex = base->GetAnimationCount();

    for (c3dNode* node : target.GetNodes())
        ImportNode(*node, KindCast<c3dNode>(source.FindNode(node->GetName())), newIndex);

    base->m_AnimatedBelow |= source.IsAnimatedBelow();
    if (newIndex)
        base->AddAnimationSection({source.GetBaseModel()->GetAnimation(0).m_Length, sectionName});
}
