#include "game/Effects/Kinds/KindTable.h"

#include "game/Effects/BaseSubEffectCreator.h"
#include "game/Effects/EffectSystem.h"

namespace
{
/// `Register<cGlowSubEffect>("glow")`
template <class Instance, class Definition = typename Instance::cDefinition> void Register(const char* name)
{
    RegisterSubEffectCreator(name, CreatorOf<Instance, Definition>);
}

void RegisterParticles() {}

void RegisterBeams() {}

/// The omni light has no name, so no file can ask for it.
void RegisterUnseen() {}
} // namespace

void RegisterSubEffectKinds()
{
    RegisterParticles();
    RegisterBeams();
    RegisterUnseen();
}
