#pragma once

#include "COMMON/Datatypes/Array.h"
#include "COMMON/System/Root.h"

class cLight;

/// A list of lights, which it borrows: whoever adds one takes it out before it goes.
class cLightContainer : public cRoot
{
    DECLARE_KIND(cLightContainer, cRoot);

    void AddLight(cLight& light) { m_Lights.Add(&light); }
    void RemoveLight(cLight& light) { m_Lights.Remove(&light, false); }
    const tArray<cLight*>& GetLights() const { return m_Lights; }

private:
    tArray<cLight*> m_Lights;
};

/// The lights that act in a sector.
class cEffectiveLights : public cLightContainer
{
    DECLARE_KIND(cEffectiveLights, cLightContainer);
};
