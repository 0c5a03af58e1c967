#include "game/Entities/Space/Fields/MicroAsteroids.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "COMMON/System/InfAnalyzer/IAItem.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "game/Effects/Anchors/PosModelSpace.h"
#include "game/Effects/BaseEffectServer.h"
#include "game/Effects/Effect.h"
#include "game/Effects/EffectServer.h"
#include "game/Entities/Space/KindModel.h"

#include <algorithm>

namespace
{
constexpr const char* FIELD_EFFECT_KEY = "MicroAsteroids::Field";
} // namespace

void cBaseMicroAsteroids::ReadParameters(const cIASection& section)
{
    cBaseStrategicEntity::ReadParameters(section);
    for (const cIAItem& item : section.GetItems())
    {
        const CString& name = item.GetName();
        if (name == "MinScale")
            m_MinScale = item.GetFloat(0);
        else if (name == "MaxScale")
            m_MaxScale = item.GetFloat(0);
        else if (name == "FieldEffect")
        {
            if (!m_EffectDefinitions)
                m_EffectDefinitions = std::make_unique<cBaseEffectServer>();
            const bool startsByItself = item.HasValue(1) && item.GetInt(1) != 0;
            const int slot = m_EffectDefinitions->AddEffectSlot(FIELD_EFFECT_KEY, item.GetString(0), startsByItself);
            if (startsByItself && slot != NO_EFFECT_SLOT)
                m_EffectDefinitions->m_startNames.Add(FIELD_EFFECT_KEY);
            m_FieldEffects.push_back(slot);
        }
    }
}

void cMicroAsteroids::Startup()
{
    cStrategicEntity::Startup();
    StartFieldEffect();
}

void cMicroAsteroids::InitFromBase(const cBaseProduct& base)
{
    if (const auto* type = dynamic_cast<const cBaseSpaceEntity*>(&base))
    {
        std::unique_ptr<cDynamicModel> model = LoadKindModel(*type);
        if (model)
            SpinSpriteGroups(*model);
        m_Model = std::move(model);
    }
    cStrategicEntity::InitFromBase(base);
}

int cMicroAsteroids::ChooseFieldEffect(const cBaseMicroAsteroids& type, float scale)
{
    const int count = static_cast<int>(type.m_FieldEffects.size());
    if (count == 0)
        return NO_EFFECT_SLOT;
    int index = 0;
    if (scale <= type.m_MinScale)
        index = 0;
    else if (scale >= type.m_MaxScale)
        index = count - 1;
    else
        index =
            FloatToInt(static_cast<float>(count - 1) * (scale - type.m_MinScale) / (type.m_MaxScale - type.m_MinScale));
    return type.m_FieldEffects[static_cast<size_t>(index)];
}

void cMicroAsteroids::StartFieldEffect()
{
    const cBaseMicroAsteroids* type = GetBase();
    if (!type || !m_Effects)
        return;
    const tVec3<float> size = GetSize();
    const float scale = std::max({size.x, size.y, size.z});
    const int slot = ChooseFieldEffect(*type, scale);
    cEffect* effect = slot == NO_EFFECT_SLOT ? nullptr : m_Effects->Play(slot);
    if (!effect)
        return;
    // The particles keep their own size however large the field is drawn.
    effect->m_localMatrix = IdentityMat4x4;
    for (int row = 0; row < 3; ++row)
        effect->m_localMatrix.SetRow(row, effect->m_localMatrix.Row(row) / scale);
    effect->ClearVectors();
    effect->AddVector({0, 0.0001f, 1});
    effect->ClearPositions();
    effect->AddPosition<Effect::cPosModelSpace>(m_Model.get(), tVec3<float>{0, 0, 0});
    effect->Start(true);
}
