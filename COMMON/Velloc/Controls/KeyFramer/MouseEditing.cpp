#include "COMMON/Velloc/Controls/VellocKeyFramer.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Overlay/MouseState.h"

#include <algorithm>

namespace
{
constexpr float HIT_TOLERANCE = 5;

/// The values that leave straight curves through the other keys as they are.
std::vector<float> BlendNeighbours(std::span<const cChannelKey> keys, size_t index)
{
    const cChannelKey& before = keys[index > 0 ? index - 1 : index + 1];
    const cChannelKey& after = keys[index + 1 < keys.size() ? index + 1 : index - 1];
    const float span = after.m_Time - before.m_Time;
    const float fraction = span == 0 ? 0.5f : (keys[index].m_Time - before.m_Time) / span;

    std::vector<float> values;
    for (size_t channel = 0; channel < before.m_Values.size(); ++channel)
        values.push_back(Lerp(before.m_Values[channel], after.m_Values[channel], fraction));
    return values;
}
} // namespace

void cVellocKeyFramer::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled || !m_bVisible)
        return;

    cVellocControl::ProcessInput(input);

    const tVec2<float> point(input.X, input.Y);
    const bool pressed = input.Kind == cVellocUserInput::ButtonPressed;
    if (input.Kind == cVellocUserInput::MouseMove)
        UpdateHover(point);
    else if (pressed && input.Button == cVellocUserInput::ButtonLeft)
        OnLeftPress(point);
    else if (pressed && input.Button == cVellocUserInput::ButtonMiddle)
        NextChannel(point);
    else if (pressed && input.Button == cVellocUserInput::ButtonRight)
        OnRightPress(point);
    else if (input.Kind == cVellocUserInput::ButtonReleased && input.Button == cVellocUserInput::ButtonLeft)
        OnLeftRelease();
}

tVec2<float> cVellocKeyFramer::GetHitTolerance()
{
    return tVec2<float>(cGfxApi::ScaleX, cGfxApi::ScaleY) * HIT_TOLERANCE;
}

int cVellocKeyFramer::KeyAt(tVec2<float> point) const
{
    const tVec2<float> tolerance = GetHitTolerance();
    for (int key = 0; key < GetKeyCount(); ++key)
    {
        const tVec2<float> offset = GetMarkerPosition(key) - point;
        if (std::abs(offset.x) <= tolerance.x && std::abs(offset.y) <= tolerance.y)
            return key;
    }
    return NO_KEY;
}

void cVellocKeyFramer::UpdateHover(tVec2<float> point)
{
    if (!m_Dragging)
        m_HoverKey = KeyAt(point);
}

void cVellocKeyFramer::NextChannel(tVec2<float> point)
{
    m_Channel = (m_Channel + 1) % GetChannelCount();
    UpdateFields();
    UpdateHover(point);
}

void cVellocKeyFramer::OnLeftPress(tVec2<float> point)
{
    const int hit = KeyAt(point);
    m_SelectedKey = m_HoverKey = hit == NO_KEY ? InsertKeyAt(point) : hit;
    m_Dragging = true;
    if (hit == NO_KEY)
        Fire(EventValueChanged);
    UpdateFields();
}

int cVellocKeyFramer::InsertKeyAt(tVec2<float> point)
{
    const int index = InsertKey(XToTime(point.x));
    const float value = m_View.Clamp(YToValue(point.y));

    cKey& key = m_Keys[index];
    key.m_Values = GetKeyCount() == 1 ? std::vector(m_Channels.size(), value) : BlendNeighbours(m_Keys, index);
    std::ranges::fill(GetEditedValues(key), value);
    return index;
}

void cVellocKeyFramer::OnLeftRelease()
{
    m_Dragging = false;
    if (!m_NotifyWhileDragging)
        Fire(EventValueChanged);
}

void cVellocKeyFramer::OnRightPress(tVec2<float> point)
{
    if (m_Dragging)
        return NextChannel(point);

    const int key = KeyAt(point);
    if (key == NO_KEY)
        return;

    m_Keys.erase(m_Keys.begin() + key);
    if (m_SelectedKey == key)
        m_SelectedKey = NO_KEY;
    else if (m_SelectedKey > key)
        --m_SelectedKey;
    m_HoverKey = NO_KEY;
    UpdateFields();
    Fire(EventValueChanged);
}

// Clamped as a time rather than as a position, so that no rounding can take the key past its neighbour.
void cVellocKeyFramer::FollowMouse()
{
    cKey& key = m_Keys[m_SelectedKey];
    key.m_Time = GetTimeLimits(m_SelectedKey).Clamp(XToTime(MouseState().m_Position.x));
    std::ranges::fill(GetEditedValues(key), m_View.Clamp(YToValue(MouseState().m_Position.y)));
    if (m_NotifyWhileDragging)
        Fire(EventValueChanged);
    UpdateFields();
}
