#include "COMMON/Scene/Cameras/BaseCamera.h"

#include "COMMON/Scene/Cameras/Camera.h"

std::unique_ptr<c3dRoot> cBaseCamera::CreateInstance() const
{
    return std::make_unique<cCamera>();
}
