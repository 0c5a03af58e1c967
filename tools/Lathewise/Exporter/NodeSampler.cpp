#include "tools/Lathewise/Exporter/NodeSampler.h"

cNodeSampler::cNodeSampler(const cHostNode& node, eLoneRotation loneRotation) : m_Node(node)
{
    if (!node.m_TransformController)
        return;
    m_Position = node.m_TransformController->GetSubController(eTransformChannel::Position);
    m_Rotation = node.m_TransformController->GetSubController(eTransformChannel::Rotation);
    m_Scale = node.m_TransformController->GetSubController(eTransformChannel::Scale);
    if (loneRotation == eLoneRotation::DrivesAllChannels && !m_Position && !m_Scale)
        m_Position = m_Scale = m_Rotation;
}

const cHostController* cNodeSampler::GetController(eChannel channel) const
{
    switch (channel)
    {
    case eChannel::Position:
        return m_Position;
    case eChannel::Rotation:
        return m_Rotation;
    case eChannel::Scale:
        return m_Scale;
    case eChannel::Visibility:
        return m_Node.m_VisibilityController.get();
    case eChannel::Colour:
        break;
    }
    return m_Node.m_Object->m_ClassId == CLASS_OMNI_LIGHT ? m_Node.m_Object->m_Light.m_ColourController.get() : nullptr;
}

template <typename T, typename FromMatrix>
T cNodeSampler::Sample(eChannel channel, eSuperClass ownKind, HostTime time, const T& fallback,
                       FromMatrix fromMatrix) const
{
    const cHostController* controller = GetController(channel);
    if (!controller || controller->GetSuperClass() == eSuperClass::TransformController)
        return fromMatrix(GetLocalTransform(time));
    return controller->GetSuperClass() == ownKind ? controller->Get<T>(time) : fallback;
}

Point3 cNodeSampler::GetPosition(HostTime time) const
{
    return Sample(eChannel::Position, eSuperClass::PositionController, time, cPlacement{}.m_Position,
                  [](const mat4x4& local) { return local.Translation(); });
}

quat cNodeSampler::GetRotation(HostTime time) const
{
    return Sample(eChannel::Rotation, eSuperClass::RotationController, time, cPlacement{}.m_Rotation,
                  Affine::GetRotation);
}

cScaleValue cNodeSampler::GetScale(HostTime time) const
{
    return Sample(eChannel::Scale, eSuperClass::ScaleController, time, cScaleValue{},
                  [](const mat4x4& local) { return cScaleValue{.m_Factors = Affine::GetAxisLengths(local)}; });
}

bool cNodeSampler::IsVisible(HostTime time) const
{
    return !m_Node.m_VisibilityController || m_Node.m_VisibilityController->Get<float>(time) > 0.0f;
}

mat4x4 cNodeSampler::GetLocalTransform(HostTime time) const
{
    const mat4x4 world = m_Node.GetTransform(time);
    return m_Node.m_Parent ? Concatenate(world, Affine::Inverse(m_Node.m_Parent->GetTransform(time))) : world;
}
