#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Shared/Factory.h"
#include "COMMON/Scene/Lights/BaseLight.h"

/// Makes the definition of a light of each kind, and lists the definitions by name.
class cBaseLightFactory : public tFactory<cBaseLight, CString>, public tSingleton<cBaseLightFactory>
{
public:
    /// A new definition of that eLightKind on every call; null for any other number.
    tRef<cBaseLight> Create(const CString& name, int kind) override;
};
