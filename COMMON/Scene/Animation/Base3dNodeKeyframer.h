#pragma once

#include "COMMON/Math/Curves/AnimationTracks.h"
#include "COMMON/Scene/Animation/BaseMover.h"

/// The keys of one node. Entry i of each list belongs to animation i of the node's model.
class cBase3dNodeKeyframer : public cBaseMover
{
    DECLARE_KIND(cBase3dNodeKeyframer, cBaseMover);

    std::unique_ptr<cMover> CreateMover() override;

    /// Appends an entry without keys to each list.
    void AddAnimationTracks();

    tArray<cByteTrack> m_VisibilityTracks; ///< True means hidden.
    tArray<cVec3Track> m_PositionTracks;
    tArray<cQuatTrack> m_RotationTracks;
    tArray<cVec3Track> m_ScaleTracks;

    /// The placement that the model file gives for the node at rest. Playing does not use it.
    tVec3<float> m_RestPosition;
    quat m_RestRotation;
    tVec3<float> m_RestScale = Vec3One;
};
