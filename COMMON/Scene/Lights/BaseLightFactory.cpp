#include "COMMON/Scene/Lights/BaseLightFactory.h"

tRef<cBaseLight> cBaseLightFactory::Create(const CString& name, int kind)
{
    switch (kind)
    {
    case LIGHT_DIRECTIONAL:
        return MakeRef<cBaseDirectionalLight>(name);
    case LIGHT_POINT:
        return MakeRef<cBasePointLight>(name);
    case LIGHT_SPOT:
        return MakeRef<cBaseSpotLight>(name);
    case LIGHT_SIMULATED_POINT:
        return MakeRef<cBaseSimulatedPointLight>(name);
    default:
        return nullptr;
    }
}
