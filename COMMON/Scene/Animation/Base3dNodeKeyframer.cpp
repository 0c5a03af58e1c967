#include "COMMON/Scene/Animation/Base3dNodeKeyframer.h"

#include "COMMON/Scene/Animation/3dNodeKeyframer.h"

std::unique_ptr<cMover> cBase3dNodeKeyframer::CreateMover()
{
    return std::make_unique<c3dNodeKeyframer>(this);
}

void cBase3dNodeKeyframer::AddAnimationTracks()
{
    m_VisibilityTracks.Add({});
    m_PositionTracks.Add({});
    m_RotationTracks.Add({});
    m_ScaleTracks.Add({});
}
