#include "game/Effects/BaseSubEffect.h"

#include "game/Effects/BaseSubEffectCreator.h"

#include <algorithm>
#include <cmath>

using namespace Effect;

namespace
{
void WidenByTracks(const cVarSection& group, std::optional<cBaseSubEffect::cTimeRange>& range)
{
    for (const auto& item : group.GetItems())
    {
        if (const auto* inner = VarCast<cVarSection>(item.get()))
            WidenByTracks(*inner, range);
        else if (const auto* track = VarCast<cVarKeyItem>(item.get()))
        {
            const float start = track->GetStartTime();
            const float end = track->GetEndTime();
            range = {range ? std::min(range->m_Min, start) : start, range ? std::max(range->m_Max, end) : end};
        }
    }
}
} // namespace

std::unique_ptr<cBaseSubEffect> cBaseSubEffect::Clone() const
{
    std::unique_ptr<cBaseSubEffect> copy = m_Creator->CreateBlank(m_name);
    copy->m_params.Assign(m_params);
    copy->m_anim.Assign(m_anim);
    copy->LoadResources();
    return copy;
}

std::unique_ptr<cSubEffect> cBaseSubEffect::CreateInstance(cEffect& effect) const
{
    std::unique_ptr<cSubEffect> instance = m_Creator->m_NewInstance(*this, effect);
    instance->Init();
    return instance;
}

void cBaseSubEffect::ReadParameters(const cIASection& section)
{
    m_params.ResetToDefault();
    m_params.Read(section);
    m_anim.Read(section);
    OnParametersRead();
    LoadResources();
}

void cBaseSubEffect::WriteParameters(cIASection& section) const
{
    m_params.Write(section);
    m_anim.Write(section);
}

bool cBaseSubEffect::UpdateTime(float& t, float duration) const
{
    const cTimeRange keys = GetKeyTimeRange();
    const float length = keys.m_Max - keys.m_Min;
    const auto remainder = [&] { return length == 0 ? 0 : std::fmod(t - keys.m_Min, length); };

    t = ApplyDelay(t, duration);
    if (!m_looped.Get())
        return t >= keys.m_Min && t <= keys.m_Max && m_visible.Get();

    if (t < keys.m_Min)
        t = keys.m_Max + remainder();
    if (t > keys.m_Max)
        t = keys.m_Min + remainder();
    return m_visible.Get();
}

float cBaseSubEffect::ApplyDelay(float t, float duration) const
{
    return duration == 0 ? t : t - EFFECT_UNITS_PER_SECOND * m_delay.Get() / duration;
}

cBaseSubEffect::cTimeRange cBaseSubEffect::GetKeyTimeRange() const
{
    std::optional<cTimeRange> range;
    WidenByTracks(m_anim, range);
    return range.value_or(cTimeRange());
}
