#include "game/Effects/Kinds/KindTable.h"

#include "game/Effects/BaseSubEffectCreator.h"
#include "game/Effects/EffectSystem.h"
#include "game/Effects/Kinds/Beams/CrossSubEffect.h"
#include "game/Effects/Kinds/Beams/LaserSubEffect.h"
#include "game/Effects/Kinds/Beams/SpanSubEffect.h"
#include "game/Effects/Kinds/Billboards/JetSubEffect.h"
#include "game/Effects/Kinds/Billboards/OnEllipsoidSubEffect.h"
#include "game/Effects/Kinds/Billboards/SpriteSubEffect.h"
#include "game/Effects/Kinds/Controllers/CameraSubEffect.h"
#include "game/Effects/Kinds/Controllers/ParentControllerSubEffect.h"
#include "game/Effects/Kinds/Fields/ScannerSubEffect.h"
#include "game/Effects/Kinds/Fields/ShieldSubEffect.h"
#include "game/Effects/Kinds/Fields/ShockWaveSubEffect.h"
#include "game/Effects/Kinds/Fields/SonarSubEffect.h"
#include "game/Effects/Kinds/Particles/CylinderSubEffect.h"
#include "game/Effects/Kinds/Particles/SphereSubEffect.h"
#include "game/Effects/Kinds/Particles/SpraySubEffect.h"
#include "game/Effects/Kinds/Particles/SurfaceSubEffect.h"
#include "game/Effects/Kinds/Sounds/Sound3dSubEffect.h"
#include "game/Effects/Kinds/Sounds/SoundSubEffect.h"
#include "game/Effects/Kinds/Strands/LightningSubEffect.h"
#include "game/Effects/Kinds/Strands/PlasmaSubEffect.h"
#include "game/Effects/Kinds/Strands/WaveSubEffect.h"

namespace
{
/// `Register<cGlowSubEffect>("glow")`
template <class Instance, class Definition = typename Instance::cDefinition> void Register(const char* name)
{
    RegisterSubEffectCreator(name, CreatorOf<Instance, Definition>);
}

void RegisterParticlesAndBillboards()
{
    Register<cCylinderSubEffect>("cylinder");
    Register<cJetSubEffect>("jet");
    Register<cOnEllipsoidSubEffect>("onellipsoid");
    Register<cSphereSubEffect>("sphere");
    Register<cSpraySubEffect>("spray");
    Register<cSpriteSubEffect>("sprite");
    Register<cSurfaceSubEffect>("surface");
}

void RegisterBeams()
{
    Register<cCrossSubEffect>("cross");
    Register<cLaserSubEffect>("laser");
    Register<cLightningSubEffect>("lightning");
    Register<cPlasmaSubEffect>("plasma");
    Register<cScannerSubEffect>("scanner");
    Register<cShieldSubEffect>("shield");
    Register<cShockWaveSubEffect>("shockwave");
    Register<cSonarSubEffect>("sonar");
    Register<cSpanSubEffect>("span");
    Register<cWaveSubEffect>("wave");
}

/// Kinds that draw nothing of their own. The omni light has no name, so no file can ask for it.
void RegisterControllersAndSounds()
{
    Register<cCameraSubEffect>("camera");
    Register<cParentControllerSubEffect>("parentcontroller");
    Register<cSoundSubEffect>("sound");
    Register<cSound3dSubEffect>("sound3d");
}
} // namespace

void RegisterSubEffectKinds()
{
    RegisterParticlesAndBillboards();
    RegisterBeams();
    RegisterControllersAndSounds();
}
