#pragma once

#include "COMMON/Math/Quat.h"

class c3dNode;

/// Makes a node's rotation when the node is read instead of whenever what the rotation is made from changes: a turret
/// turns its nodes on every step of a battle, while they are read far less often. See c3dNode::DeferRotation.
class cNodeRotationSource
{
public:
    /// The rotation of the node as it stands now. The same state must give the same bits.
    virtual quat MakeRotation(const c3dNode& node) const = 0;

    /// The node took a rotation of its own, or follows another source, and follows this one no longer.
    virtual void OnReleased(const c3dNode& /*node*/) const {}

protected:
    ~cNodeRotationSource() = default;
};
