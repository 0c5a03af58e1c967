#pragma once

#include "COMMON/Scene/Nodes/3dLink.h"
#include "game/Effects/Anchors/Pos.h"

#include <string_view>

namespace Effect
{
/// A point in the space of a model, or of one of its nodes. Until it has had a node, that space is the world's.
class cPosModelSpace : public cPos
{
public:
    cPosModelSpace(const c3dRoot* node, const tVec3<float>& offset);

    tVec3<float> GetPosition() override;

    void SetNode(const c3dRoot* node);

private:
    t3dLink<const c3dRoot> m_Node;
    tVec3<float> m_Offset;
    tVec3<float> m_LastPosition;
};

/// The node of that name below the model, or else the model itself, which may be null.
const c3dRoot* FindAnchorNode(const c3dNode* model, std::string_view name);
} // namespace Effect
