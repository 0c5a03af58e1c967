#include "game/Effects/EffectSystem.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/System/FileName.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/System/Random.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffectCreator.h"

#include <algorithm>

namespace
{
float ToFraction(int draw)
{
    return static_cast<float>(draw) / cRandom::MAX_DRAW;
}
} // namespace

cEffectSystem::cEffectSystem() = default;
cEffectSystem::~cEffectSystem() = default;

void RegisterSubEffectCreator(const CString& kindName, const cBaseSubEffectCreator& creator)
{
    if (auto& creators = cEffectSystem::Get().m_Creators; !creators.Contains(kindName))
        creators.Add(kindName, &creator);
}

std::unique_ptr<cBaseSubEffect> CreateSubEffectByType(const cIASection& section)
{
    CString kindName = section.GetString("Type");
    kindName.MakeLower();

    const cBaseSubEffectCreator* creator = cEffectSystem::Get().m_Creators.GetOr(kindName);
    return creator && kindName != "empty" ? creator->Create(section) : nullptr;
}

cBaseEffect& GetEffectDefinition(const CString& name)
{
    // One spelling of a file for all its users, so that an edit reaches every copy and two saves never compete.
    const CString fileName = MakePathKey(name.Str());
    auto& definitions = cEffectSystem::Get().m_Definitions;
    if (const auto* known = definitions.Find(fileName))
        return **known;
    return *definitions.Add(fileName, std::make_unique<cBaseEffect>(fileName));
}

void ShutdownEffectSystem()
{
    cEffectSystem::Get().m_Definitions.RemoveAll();
    cEffectSystem::Get().m_Creators.RemoveAll();
}

float GetParticleFactor()
{
    return cEffectSystem::Get().m_ParticleFactor;
}

void SetParticleFactor(float factor)
{
    cEffectSystem::Get().m_ParticleFactor = Effect::tVarRange<float>{0, 1}.Clamp(factor);
}

int ScaleParticleCount(int count, size_t pool)
{
    const int scaled = FloatToInt<int>(GetParticleFactor() * static_cast<float>(count));
    return std::min(scaled, static_cast<int>(pool));
}

void SetParticleLevel(int level)
{
    constexpr float SHARE_PER_LEVEL = 0.25f;
    SetParticleFactor((static_cast<float>(level) + 1) * SHARE_PER_LEVEL);
}

float RandomFraction()
{
    return ToFraction(Random(EFFECT_RANDOM_CHANNEL, 0, cRandom::MAX_DRAW));
}

float ScatterFraction()
{
    return ToFraction(static_cast<int>(cEffectSystem::Get().m_Scatter() & cRandom::MAX_DRAW));
}
