#include "tools/Lathewise/GltfHost/PlacementController.h"

cPlacementKeys cPlacementKeys::Still(const cPlacement& placement)
{
    return {{{0, placement.m_Position}}, {{0, placement.m_Rotation}}, {{0, placement.m_Scale}}};
}

cPlacementController::cPlacementController(cPlacementKeys keys, cClassId keyClass)
    : m_Position(eSuperClass::PositionController, std::move(keys.m_Positions), keyClass),
      m_Rotation(eSuperClass::RotationController, std::move(keys.m_Rotations), keyClass),
      m_Scale(eSuperClass::ScaleController, std::move(keys.m_Scales), keyClass)
{
}

ControllerValue cPlacementController::GetValue(HostTime time) const
{
    return Affine::Compose({m_Position.Get<Point3>(time), m_Rotation.Get<quat>(time), m_Scale.Get<cScaleValue>(time)});
}

const cHostController* cPlacementController::GetSubController(eTransformChannel channel) const
{
    const cHostController* const byChannel[] = {&m_Position, &m_Rotation, &m_Scale};
    return byChannel[static_cast<size_t>(channel)];
}
