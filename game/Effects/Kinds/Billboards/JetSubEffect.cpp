#include "game/Effects/Kinds/Billboards/JetSubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Nodes/3dNode.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

namespace
{
/// The effect's values that `EnableSizeControl` takes.
enum eSizeInput
{
    WIDTH_INPUT,
    STEP_INPUT,
    SIZE_INPUT_COUNT
};
} // namespace

void cJetSubEffect::Init()
{
    m_trail.SetCapacity(m_def.m_PointNum.Get());
    m_ribbon.m_points.SetCapacity(m_def.m_PointNum.Get());
    m_ribbon.SetMaterial(m_def.m_Skin.GetMaterial());
}

void cJetSubEffect::Activate(bool start)
{
    if (!start || m_effect.IsPaused())
        return;
    m_trail.Clear();
    m_clock = 0;
}

void cJetSubEffect::Refresh(float t)
{
    if (!m_effect.IsPaused())
        m_clock = t * m_effect.GetDuration();
}

void cJetSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "JetSubEffect");
    if (!HasInputs() || !BeginFrame(t))
        return;

    const auto head = GetOrigin();
    const float stretch = m_def.m_EnableSizeControl.Get() ? GetValue(STEP_INPUT) : 1;
    const float step = EFFECT_UNITS_PER_SECOND * m_def.m_MinTime.Get() * stretch;
    if (!head || !(step > 0))
        return;

    m_trail.Follow({m_clock, *head}, step);
    const auto view = GetView();
    const auto opacity = view ? GetOpacity(*view) : std::nullopt;
    if (!opacity)
        return;

    const cFrame frame = SetUpFrame(t, *opacity);
    BuildRibbon(*head, step, frame);
    m_ribbon.SetTexture(m_def.m_Skin.GetFrame(frame.m_Values.Texture));
    m_ribbon.Render(*view);
}

bool cJetSubEffect::HasInputs() const
{
    return !(m_def.m_EnableColorControl.Get() && m_effect.GetColors().IsEmpty()) &&
           !(m_def.m_EnableSizeControl.Get() && m_effect.GetValues().GetCount() < SIZE_INPUT_COUNT);
}

std::optional<float> cJetSubEffect::GetOpacity(const cEffectView& view) const
{
    const auto points = m_trail.GetPoints();
    if (points.size() < 2)
        return std::nullopt;

    const tVec3<float> middle = (points.front().pos + points.back().pos) / 2;
    if (!view.Sees(middle, Distance(points.front().pos, points.back().pos) / 2))
        return std::nullopt;
    return m_def.m_Fade.GetOpacity(view.DistanceTo(middle));
}

cJetSubEffect::cFrame cJetSubEffect::SetUpFrame(float t, float opacity) const
{
    cJetFrameValues values = m_def.SampleFrame(t);
    if (m_def.m_EnableSizeControl.Get())
        values.WidthFactor *= GetValue(WIDTH_INPUT);
    if (m_def.m_EnableColorControl.Get())
        values.ColorFactor = values.ColorFactor * GetColor(0);

    const c3dNode* node = m_effect.GetAttachNode();
    return {values, node ? node->GetWorldMatrix().TransformDirection(values.RelPos) : Vec3Zero, opacity};
}

void cJetSubEffect::BuildRibbon(const tVec3<float>& head, float step, const cFrame& frame)
{
    const auto points = m_trail.GetPoints();
    const float life = static_cast<float>(m_trail.GetCapacity()) * step;
    const float span = static_cast<float>(m_trail.GetCapacity() - 1) * step;
    const float phase = m_def.m_EnableReverseLine.Get() ? 1 - (m_clock - points.back().time) / life : 0;

    m_ribbon.m_points.RemoveAll();
    size_t shown = points.size();
    if (head != points.front().pos)
    {
        AddRibbonPoint(head, phase, Square(GetFullness(Distance(head, points.front().pos))), frame);
        --shown; // The head takes the place of the oldest point.
    }

    for (size_t i = 0; i < shown; ++i)
    {
        const size_t piece = std::min(i, points.size() - 2);
        const float fullness = GetFullness(Distance(points[piece].pos, points[piece + 1].pos));
        AddRibbonPoint(points[i].pos, (m_clock - points[i].time) / span + phase, fullness, frame);
    }
}

float cJetSubEffect::GetFullness(float length) const
{
    return length < m_def.m_MinDistance.Get() ? length / m_def.m_MinDistance.Get() : 1;
}

void cJetSubEffect::AddRibbonPoint(const tVec3<float>& position, float along, float fullness, const cFrame& frame)
{
    const cJetFrameValues& values = frame.m_Values;
    const frgba color = Saturate(values.ColorFactor * m_def.m_Color.SampleLinear(along) + values.Vibration);
    m_ribbon.m_points.Add({.color = m_def.m_AlphaPreMul.Pack(color, frame.m_Opacity * fullness),
                           .pos = position + frame.m_Offset,
                           .width = m_def.m_Width.SampleLinear(along) * values.WidthFactor,
                           .u = m_def.m_UVPos.SampleLinear(along) * m_def.m_UVWindow.Get() + values.UVOffset});
}
