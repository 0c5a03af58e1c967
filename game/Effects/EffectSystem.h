#pragma once

#include "COMMON/Datatypes/HashMap.h"
#include "COMMON/Datatypes/Singleton.h"

#include <cstddef>
#include <memory>
#include <random>

class cBaseEffect;
class cBaseSubEffect;
class cEffectWorld;
class cIASection;
struct cBaseSubEffectCreator;

/// All that effects share, which the functions below work on. A program calls RegisterSubEffectKinds, of
/// Kinds/KindTable.h, before it loads the first definition. For the main thread only.
class cEffectSystem : public tSingleton<cEffectSystem>
{
public:
    cEffectSystem();
    ~cEffectSystem();

    cEffectWorld* m_World = nullptr; ///< The game sets it while there is a level.
    float m_ParticleFactor = 1;
    std::minstd_rand m_Scatter;
    tHashMap<const cBaseSubEffectCreator*> m_Creators;
    tHashMap<std::unique_ptr<cBaseEffect>> m_Definitions;
};

/// The name is in lower case. Of two creators under one name, the first counts.
void RegisterSubEffectCreator(const CString& kindName, const cBaseSubEffectCreator& creator);

/// Null if the section's `Type` is missing, "empty" or of no registered kind.
std::unique_ptr<cBaseSubEffect> CreateSubEffectByType(const cIASection& section);

/// The one definition of that file, whose name may be in any case and with either slash; the definition is named in the
/// form of MakePathKey. The first call loads it, and throws what that does.
cBaseEffect& GetEffectDefinition(const CString& fileName);

/// Frees every definition and forgets the kinds. No effect or slot may be used afterwards.
void ShutdownEffectSystem();

/// The share of their particles that emitters draw, 0 to 1.
float GetParticleFactor();
void SetParticleFactor(float factor);

/// How many particles to draw of `count`, scaled by the factor and never more than the `pool` holds.
int ScaleParticleCount(int count, size_t pool);

/// The player's setting: 0 is a quarter, 3 all.
void SetParticleLevel(int level);

/// The random channel that is for looks alone.
constexpr int EFFECT_RANDOM_CHANNEL = 0;

/// From 0 to 1, both included, in 32767 steps. The first draws from EFFECT_RANDOM_CHANNEL, the second from a
/// generator that only effects use.
float RandomFraction();
float ScatterFraction();
