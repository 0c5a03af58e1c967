#include "COMMON/Scene/Lights/SimulatedPointLight.h"

#include "COMMON/Graphics/Api/States.h"

std::unique_ptr<c3dRoot> cSimulatedPointLight::Clone() const
{
    auto copy = std::make_unique<cSimulatedPointLight>(GetName());
    copy->m_Position = m_Position;
    CopyTo(*copy);
    return copy;
}

void cSimulatedPointLight::SetPosition(const tVec3<float>& position)
{
    m_Position = position;
    OnLocalChanged();
}

void cSimulatedPointLight::ApplyBase(cBase3dRoot& base)
{
    cLight::ApplyBase(base);
    SetPosition(static_cast<cBaseSimulatedPointLight&>(base).m_Position);
}

void cSimulatedPointLight::Apply(const c3dRoot* litModel, uint32_t index)
{
    if (!litModel)
        return;
    cLightRecord record = GetDeviceRecord();
    const tVec3<float> toModel = litModel->GetWorldPosition() - record.Position;
    record.Direction = toModel == Vec3Zero ? Vec3UnitX : toModel.Normalized();
    cGfxApi::SetLight(index, record);
}
