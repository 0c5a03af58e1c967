#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Graphics/Shared/Factory.h"
#include "COMMON/Scene/Animation/BaseMotivator.h"
#include "COMMON/Scene/Nodes/Base3dRoot.h"

/// The definition of a cCamera. It has no view settings: those are set on the instance.
class cBaseCamera : public cBase3dRoot, public cBaseMotivator
{
    DECLARE_KIND(cBaseCamera, cBase3dRoot);

    using cBase3dRoot::cBase3dRoot;

    std::unique_ptr<c3dRoot> CreateInstance() const override;
};

/// Makes camera definitions, and lists them by name.
class cBaseCameraFactory : public tFactory<cBaseCamera, CString>, public tSingleton<cBaseCameraFactory>
{
};
