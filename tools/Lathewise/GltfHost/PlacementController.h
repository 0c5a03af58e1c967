#pragma once

#include "tools/Lathewise/GltfHost/KeyController.h"

/// The keys of a node's three channels; each needs at least one.
struct cPlacementKeys
{
    std::vector<tControllerKey<Point3>> m_Positions;
    std::vector<tControllerKey<quat>> m_Rotations;
    std::vector<tControllerKey<cScaleValue>> m_Scales;

    /// One key in each channel, at time 0.
    static cPlacementKeys Still(const cPlacement& placement);
};

/// A transform controller made of a position, a rotation and a scale controller, all of the given class.
class cPlacementController final : public cHostController
{
public:
    explicit cPlacementController(cPlacementKeys keys, cClassId keyClass = {});

    eSuperClass GetSuperClass() const override { return eSuperClass::TransformController; }
    ControllerValue GetValue(HostTime time) const override;
    const cHostController* GetSubController(eTransformChannel channel) const override;

private:
    tKeyController<Point3> m_Position;
    tKeyController<quat> m_Rotation;
    tKeyController<cScaleValue> m_Scale;
};
