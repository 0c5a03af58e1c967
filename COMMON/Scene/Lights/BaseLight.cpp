#include "COMMON/Scene/Lights/BaseLight.h"

#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Lights/PointLight.h"
#include "COMMON/Scene/Lights/SpotLight.h"

namespace
{

/// A light is named by the number of its kind until it is bound to the definition that it is made from.
template <class Light> std::unique_ptr<c3dRoot> MakeLight(eLightKind kind)
{
    return std::make_unique<Light>(CString(std::to_string(kind)));
}

} // namespace

cBaseLight::cBaseLight(CString name, eLightKind kind) : cBase3dRoot(std::move(name)), m_Kind(kind)
{
    if (kind == LIGHT_POINT)
        m_Record.Type = eLightType::Point;
    else if (kind == LIGHT_SPOT)
        m_Record.Type = eLightType::Spot;
}

std::unique_ptr<c3dRoot> cBaseDirectionalLight::CreateInstance() const
{
    return MakeLight<cDirectionalLight>(GetKind());
}

std::unique_ptr<c3dRoot> cBasePointLight::CreateInstance() const
{
    return MakeLight<cPointLight>(GetKind());
}

std::unique_ptr<c3dRoot> cBaseSpotLight::CreateInstance() const
{
    return MakeLight<cSpotLight>(GetKind());
}
