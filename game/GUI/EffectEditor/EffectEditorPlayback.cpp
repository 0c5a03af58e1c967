#include "COMMON/Datatypes/StringHelper.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Velloc/Controls/Shared/StepControl.h"
#include "COMMON/Velloc/Controls/VellocEditField.h"
#include "COMMON/Velloc/Controls/VellocKeyFramer.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/Effects/BaseEffect.h"
#include "game/Effects/BaseSubEffect.h"
#include "game/Effects/Effect.h"
#include "game/Effects/Parameters/VarItem.h"
#include "game/GUI/EffectEditor/EENode.h"
#include "game/GUI/TypedNumber.h"

#include <algorithm>
#include <cmath>

// The play-back of the edited effect on its running copies, the time slider, and the effect's duration.

namespace
{
/// Where the key framer's time marker stands while the sub-effect is not active.
constexpr float NO_LOCAL_TIME = -1;

cVellocStepControl* Slider(const cEffectEditorScreen& screen)
{
    return KindCast<cVellocStepControl>(screen.Control("TSHorizontalScrollBar"));
}

void MoveSliderToEnd(cVellocStepControl& slider)
{
    slider.SetPosition(static_cast<float>(slider.m_Steps - 1));
}

/// Multiplies a track's key times; the key track functions cut what passes the end.
struct cKeyTimeScaler
{
    float m_Factor;

    void operator()(Effect::cVarKeyBool& track) const { ScaleBoolKeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyInt& track) const { ScaleIntKeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyFloat& track) const { ScaleFloatKeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyVec2& track) const { ScaleVec2KeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyVec3& track) const { ScaleVec3KeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyVec4& track) const { ScaleVec4KeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyPos& track) const { ScaleVec3KeyTimes(track.m_Keys, m_Factor); }
    void operator()(Effect::cVarKeyARGB& track) const { ScaleVec4KeyTimes(track.m_Keys, m_Factor); }
};

template <class Track> bool ScaleIf(Effect::cVarItem& item, const cKeyTimeScaler& scale)
{
    if (item.GetType() != Track::TYPE)
        return false;
    scale(static_cast<Track&>(item));
    return true;
}
} // namespace

void cEffectEditorScreen::OnSESPlayButton()
{
    if (!m_CurrentEffect || m_CreateMode)
        return;
    if (!m_Playing)
    {
        m_Playing = true;
        AnimTimerServer().Add(MakeCallback<&cEffectEditorScreen::RefreshPlayTime>(this), CHANNEL_ANIM_100HZ);
        EnableSlider(false);
    }
    m_PlayTime = 0;
    StartInstances();
    Confirm("Play");
}

void cEffectEditorScreen::OnSESStopButton()
{
    if (!m_CurrentEffect || m_CreateMode || !m_Playing)
        return;
    AnimTimerServer().Remove(this, CHANNEL_ANIM_100HZ);
    StopPlayback();
}

void cEffectEditorScreen::StopPlayback()
{
    m_Playing = false;
    EnableSlider(true);
    Confirm("Stop");
}

void cEffectEditorScreen::EnableSlider(bool enabled) const
{
    cVellocStepControl* slider = Slider(*this);
    if (!slider)
        return;
    slider->m_bEnabled = enabled;
    // A drag begun before the play would otherwise go on moving it.
    if (!enabled)
        if (cVelloc* velloc = cVelloc::Get())
            velloc->ForgetControl(slider);
}

uint32_t cEffectEditorScreen::RefreshPlayTime()
{
    if (m_CurrentEffect)
    {
        if (m_Repeat || m_CurrentEffect->m_duration >= m_PlayTime)
        {
            m_PlayTime += 1;
            return TIMER_KEEP;
        }
        SetInstanceTime(1);
        if (cVellocStepControl* slider = Slider(*this))
            MoveSliderToEnd(*slider);
    }
    StopPlayback();
    return TIMER_REMOVE;
}

void cEffectEditorScreen::OnBeforeDraw()
{
    if (!m_CurrentEffect || !m_Playing)
        return;
    cVellocStepControl* slider = Slider(*this);
    const float duration = m_CurrentEffect->m_duration;
    if (duration == 0)
    {
        if (slider)
            slider->SetPosition(0);
        SetInstanceTime(0);
        return;
    }
    float t = m_PlayTime / duration;
    t = m_Repeat ? std::fmod(t, 1.0f) : std::min(t, 1.0f);
    SetInstanceTime(t);
    if (slider)
        slider->SetPosition(
            std::min(std::trunc(static_cast<float>(slider->m_Steps) * t), static_cast<float>(slider->m_Steps - 1)));
}

void cEffectEditorScreen::OnTSHorizontalScrollBar()
{
    const cVellocStepControl* slider = Slider(*this);
    // A running game would take the copies back to their own time at once.
    if (!m_CurrentEffect || !slider || slider->m_Steps <= 0 || !GameTimerServer().m_Paused)
        return;
    const float t = slider->m_Position / static_cast<float>(slider->m_Steps);
    SetInstanceTime(t);
    if (!m_CurrentSubEffect)
        return;
    float local = t;
    if (!m_CurrentSubEffect->UpdateTime(local, m_CurrentEffect->m_duration))
        local = NO_LOCAL_TIME;
    if (auto* framer = KindCast<cVellocKeyFramer>(Control("KFKeyFramer")))
        framer->SetCursorTime(local);
}

void cEffectEditorScreen::OnSESTimeEditField()
{
    auto* field = KindCast<cVellocEditField>(Control("SESTimeEditField"));
    if (!m_CurrentEffect || !field)
        return;
    const float oldDuration = m_CurrentEffect->m_duration;
    const CString& text = field->GetText();
    CString why = WhyNotANumber(text.View());
    // Held in hundredths of a second, which a float must hold too.
    const float seconds = ReadWholeFloat(text.View()).m_Value;
    if (why.IsEmpty() && seconds < 0)
        why = CStringFormat("an effect cannot last %g seconds", seconds);
    else if (why.IsEmpty() && !std::isfinite(seconds * 100))
        why = "\"" + text + "\" is too long a duration";
    if (!why.IsEmpty())
    {
        RefuseNumber(*field, CStringFormat("%.2f", oldDuration / 100), why);
        return;
    }
    // Held to the range of every number of an effect file, with a word, as a parameter's number is.
    float newDuration = seconds * 100;
    if (newDuration > Effect::VAR_LIMIT)
    {
        newDuration = Effect::VAR_LIMIT;
        Confirm(CStringFormat("Duration is at most %g seconds, not %g: it holds %g", newDuration / 100, seconds,
                              newDuration / 100));
    }
    m_CurrentEffect->m_duration = newDuration;
    field->SetText(CStringFormat("%.2f", newDuration / 100));
    field->MoveCaretToEnd();
    if (!m_TimeScale)
    {
        // Key times are fractions of the duration: so that each key keeps its time in seconds.
        const float factor = newDuration == 0 ? 0 : oldDuration / newDuration;
        for (const auto& subEffect : m_CurrentEffect->m_subEffectDefs)
            ScaleKeyTimes(subEffect->m_anim, factor);
        if (m_CurrentItem)
        {
            m_CurrentItem->Hide();
            m_CurrentItem->Show();
        }
    }
    OnTSHorizontalScrollBar();
}

void cEffectEditorScreen::ScaleKeyTimes(Effect::cVarSection& section, float factor)
{
    const cKeyTimeScaler scale{factor};
    for (const auto& item : section.GetItems())
    {
        if (auto* inner = Effect::VarCast<Effect::cVarSection>(item.get()))
            ScaleKeyTimes(*inner, factor);
        else
            ScaleIf<Effect::cVarKeyBool>(*item, scale) || ScaleIf<Effect::cVarKeyInt>(*item, scale) ||
                ScaleIf<Effect::cVarKeyFloat>(*item, scale) || ScaleIf<Effect::cVarKeyVec2>(*item, scale) ||
                ScaleIf<Effect::cVarKeyVec3>(*item, scale) || ScaleIf<Effect::cVarKeyVec4>(*item, scale) ||
                ScaleIf<Effect::cVarKeyPos>(*item, scale) || ScaleIf<Effect::cVarKeyARGB>(*item, scale);
    }
}
