#pragma once

#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "COMMON/Scene/Scene.h"

/// A scene in which models are drawn: it has a sun, some ambient light, and a camera that looks along y at the origin
/// from 20 away. Make it after the device.
struct cLitScene
{
    cLitScene();

    /// The eye looks at exactly that point.
    void Look(const tVec3<float>& eye, const tVec3<float>& target = Vec3Zero);

    /// On black.
    void DrawFrame();

    cScene m_Scene;
    cCamera m_Camera;
    cDirectionalLight m_Sun{"Sun"};
};
