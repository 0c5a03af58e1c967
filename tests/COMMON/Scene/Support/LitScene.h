#pragma once

#include "COMMON/Scene/Lights/DirectionalLight.h"
#include "tests/COMMON/Scene/Support/Stage.h"

/// A stage on which models are drawn: it has a sun and some ambient light, and its camera looks along y at the origin
/// from 20 away.
struct cLitScene : cStage
{
    cLitScene();

    cDirectionalLight m_Sun{"Sun"};
};
