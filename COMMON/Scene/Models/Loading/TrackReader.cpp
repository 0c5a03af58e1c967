#include "COMMON/Scene/Models/Loading/TrackReader.h"

#include "COMMON/Scene/Animation/Base3dNodeKeyframer.h"
#include "COMMON/Scene/Nodes/Base3dNode.h"

namespace
{
template <class Value> struct tStoredKey
{
    float m_Time, m_Tension, m_Continuity, m_Bias, m_EaseIn, m_EaseOut;
    Value m_Value;
};

template <class Value> void ReadSplineKeys(cChunkReader& file, tSpline<Value>& spline, size_t spareBytes = 0)
{
    for (uint32_t left = file.ReadDword(); left > 0; --left)
    {
        const auto key = file.Read<tStoredKey<Value>>();
        file.ReadBytes(spareBytes);
        spline.AddKey(
            {key.m_Time, key.m_Value, key.m_Tension, key.m_Continuity, key.m_Bias, key.m_EaseIn, key.m_EaseOut});
    }
}

void ReadVisibilityTrack(cChunkReader& file, cByteTrack& track)
{
    for (uint32_t left = file.ReadDword(); left > 0; --left)
        track.m_Keys.Add({file.ReadFloat(), file.ReadDword() == 0});
}

bool ReadTrack(cChunkReader& file, uint32_t tag, cBase3dNodeKeyframer& keys)
{
    if (tag == ChunkTag("TRPS"))
        ReadSplineKeys(file, keys.m_PositionTracks.GetLast().m_Spline);
    else if (tag == ChunkTag("TRRO"))
        ReadSplineKeys(file, keys.m_RotationTracks.GetLast().m_Spline);
    else if (tag == ChunkTag("TRSC"))
        ReadSplineKeys(file, keys.m_ScaleTracks.GetLast().m_Spline, SCALE_AXES_SIZE);
    else if (tag == ChunkTag("TRVS"))
        ReadVisibilityTrack(file, keys.m_VisibilityTracks.GetLast());
    else
        return false;
    return true;
}

int CountKeys(const cByteTrack& track)
{
    return track.m_Keys.GetCount();
}

template <class Value, class Spline> int CountKeys(const tSplineTrack<Value, Spline>& track)
{
    return track.m_Spline.m_Keys.GetCount();
}

template <class Track> void PruneList(tArray<Track>& tracks)
{
    // Among several animations, even a single key sets one apart from the others.
    const int fewestKeys = tracks.GetCount() == 1 ? 2 : 1;
    if (std::ranges::none_of(tracks, [&](const Track& track) { return CountKeys(track) >= fewestKeys; }))
        tracks.Free();
}
} // namespace

void ReadAnimation(cChunkReader& file, cBase3dNode& node, size_t end)
{
    const bool addToExisting = file.ReadDword() != 0;
    if (!addToExisting)
        node.m_MoverPrototype = MakeRef<cBase3dNodeKeyframer>();
    cBase3dNodeKeyframer* keys = KindCast<cBase3dNodeKeyframer>(node.m_MoverPrototype.Get());
    file.Require(keys);

    keys->AddAnimationTracks();
    keys->m_VisibilityTracks.GetLast().m_Value = node.m_Hidden;
    keys->m_PositionTracks.GetLast().m_Value = keys->m_RestPosition = node.m_Position;
    keys->m_RotationTracks.GetLast().m_Value = keys->m_RestRotation = node.m_Rotation;
    keys->m_ScaleTracks.GetLast().m_Value = keys->m_RestScale = node.m_Scale;
    file.WalkChunks(end, [&](const cChunkReader::cChunk& chunk) { return ReadTrack(file, chunk.m_Tag, *keys); });
}

void PruneTracks(cBase3dNode& node)
{
    cBase3dNodeKeyframer* keys = KindCast<cBase3dNodeKeyframer>(node.m_MoverPrototype.Get());
    if (!keys)
        return;
    PruneList(keys->m_VisibilityTracks);
    PruneList(keys->m_PositionTracks);
    PruneList(keys->m_RotationTracks);
    PruneList(keys->m_ScaleTracks);
}
