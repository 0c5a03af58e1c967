#pragma once

#include "COMMON/Platform/Gpu/Records.h"
#include "COMMON/Scene/Animation/BaseMotivator.h"
#include "COMMON/Scene/Nodes/Base3dRoot.h"

enum eLightKind : int
{
    LIGHT_DIRECTIONAL = 0,
    LIGHT_POINT = 1,
    LIGHT_SPOT = 2,
    LIGHT_SIMULATED_POINT = 3
};

/// The part of a light's definition that its cLightMotivator starts from.
struct cBaseLightMotivator : cBaseMotivator
{
    frgba m_Diffuse;
    frgba m_Specular;
    float m_Intensity = 1;
};

/// The definition of a cLight. The four kinds below add next to nothing to it.
class cBaseLight : public cBase3dRoot, public cBaseLightMotivator
{
    DECLARE_KIND(cBaseLight, cBase3dRoot);

    eLightKind GetKind() const { return m_Kind; }

    cLightRecord m_Record;

protected:
    cBaseLight(CString name, eLightKind kind);

private:
    eLightKind m_Kind;
};

/// A light from far away, which lights everything from one direction.
class cBaseDirectionalLight : public cBaseLight
{
    DECLARE_KIND(cBaseDirectionalLight, cBaseLight);

    explicit cBaseDirectionalLight(CString name) : cBaseLight(std::move(name), LIGHT_DIRECTIONAL) {}
    std::unique_ptr<c3dRoot> CreateInstance() const override;
};

/// A light that shines from a point in every direction, as far as its range.
class cBasePointLight : public cBaseLight
{
    DECLARE_KIND(cBasePointLight, cBaseLight);

    explicit cBasePointLight(CString name) : cBaseLight(std::move(name), LIGHT_POINT) {}
    std::unique_ptr<c3dRoot> CreateInstance() const override;

    tVec3<float> m_Position;
    float m_InnerRadius = 0;
    float m_Range = 0;
};

/// A light that shines from a point in a cone.
class cBaseSpotLight : public cBaseLight
{
    DECLARE_KIND(cBaseSpotLight, cBaseLight);

    explicit cBaseSpotLight(CString name) : cBaseLight(std::move(name), LIGHT_SPOT) {}
    std::unique_ptr<c3dRoot> CreateInstance() const override;
};

/// It cannot be part of a model: CreateFromBase refuses it.
class cBaseSimulatedPointLight : public cBaseLight
{
    DECLARE_KIND(cBaseSimulatedPointLight, cBaseLight);

    explicit cBaseSimulatedPointLight(CString name) : cBaseLight(std::move(name), LIGHT_SIMULATED_POINT) {}

    tVec3<float> m_Position;
};
