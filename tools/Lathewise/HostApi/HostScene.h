#pragma once

#include "tools/Lathewise/HostApi/HostNode.h"

/// A text that the artist has pinned to a time.
struct cHostNoteKey
{
    HostTime m_Time = 0;
    std::string m_Text{};
};

/// A child of the root of the host's track tree.
struct cHostTrackNode
{
    cClassId m_ClassId{};
    std::vector<std::vector<cHostNoteKey>> m_NoteTracks{};
};

/// All that an exporter sees of the artist's work.
struct cHostScene
{
    std::vector<std::unique_ptr<cHostNode>> m_Nodes{}; ///< In visiting order; the root is not among them.
    HostTime m_CurrentTime = 0;
    HostTime m_AnimationStart = 0;
    HostTime m_AnimationEnd = 0;
    std::vector<cHostTrackNode> m_TrackNodes{};

    cHostNode& AddNode(cHostNode node) { return *m_Nodes.emplace_back(std::make_unique<cHostNode>(std::move(node))); }
};
