#include "game/Entities/Space/Camera/CameraEntity.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "game/GameLogic/ViewModes.h"

#include <cmath>
#include <cstdlib>

// The star field: short streaks in a cube around the eye, pushed against the camera's motion so that speed shows even
// in empty space. Only looks; the stars come from the C library's generator, never from a game channel.

namespace
{
static_assert(sizeof(cStarVertex) == 16, "the device reads position and colour packed");

constexpr float RAND_SCALE = 32767;
// The clock counts milliseconds; the field measures speed per 100 ms.
constexpr float MILLISECONDS_PER_UNIT = 100;

float RandomUnit()
{
    return static_cast<float>(std::rand() % (static_cast<int>(RAND_SCALE) + 1)) / RAND_SCALE;
}

float Wrapped(float c, float boxSize)
{
    c = std::fmod(c, boxSize);
    if (c < -boxSize / 2)
        c += boxSize;
    if (c > boxSize / 2)
        c -= boxSize;
    return c;
}

argb Scaled(const frgba& colour, float brightness)
{
    const auto byte = [brightness](float component) { return FloatToInt(component * brightness * 255); };
    return {byte(colour.a), byte(colour.r), byte(colour.g), byte(colour.b)};
}
} // namespace

void cCameraEntity::InitStars()
{
    FreeStars();
    const cBaseCameraEntity* base = GetBase();
    if (!base || base->m_StarNum <= 0)
        return;
    const float box = base->m_StarBoxSize;
    m_StarVertices.resize(2 * static_cast<size_t>(base->m_StarNum));
    m_StarColors.resize(static_cast<size_t>(base->m_StarNum));
    for (size_t star = 0; star < m_StarColors.size(); ++star)
    {
        // One draw a statement, z first, as the field has always been laid out.
        tVec3<float> head;
        head.z = RandomUnit() * box - box / 2;
        head.y = RandomUnit() * box - box / 2;
        head.x = RandomUnit() * box - box / 2;
        m_StarVertices[2 * star] = {head, argb(0)};
        m_StarVertices[2 * star + 1] = {head, argb(0)};
        m_StarColors[star] = Lerp(base->m_StarMinColor, base->m_StarMaxColor, RandomUnit());
    }
}

void cCameraEntity::ResetStarTracking()
{
    m_StarLastTime = AnimTimerServer().m_Time;
    m_StarLastPos = m_Pos;
}

void cCameraEntity::FreeStars()
{
    m_StarVertices = {};
    m_StarColors = {};
}

void cCameraEntity::DrawStars()
{
    const cBaseCameraEntity* base = GetBase();
    if (!base || m_StarColors.empty() || ViewModes().m_ZoomOut)
        return;

    const int now = AnimTimerServer().m_Time;
    const float elapsed = static_cast<float>(now - m_StarLastTime) / MILLISECONDS_PER_UNIT;
    m_StarLastTime = now;
    tVec3<float> motion = m_Pos - m_StarLastPos;
    m_StarLastPos = m_Pos;
    if (elapsed != 0)
        motion = motion / elapsed;

    const tVec3<float> push = -m_SceneCamera->GetWorldMatrix().TransformDirection(motion);
    const float speed = push.Length();
    if (speed < base->m_StarMinCameraVelocity || speed == 0)
        return;
    const float range = base->m_StarMaxCameraVelocity - base->m_StarMinCameraVelocity;
    const float fraction = range > 0 ? std::min((speed - base->m_StarMinCameraVelocity) / range, 1.0f) : 1.0f;
    MoveStars(push * (fraction * base->m_StarLength / speed), fraction * fraction);
    RenderStars();
}

void cCameraEntity::MoveStars(const tVec3<float>& push, float brightness)
{
    const float box = GetBase()->m_StarBoxSize;
    for (size_t star = 0; star < m_StarColors.size(); ++star)
    {
        cStarVertex& head = m_StarVertices[2 * star];
        if (box > 0)
        {
            const tVec3<float> moved = head.m_Position + push;
            head.m_Position = {Wrapped(moved.x, box), Wrapped(moved.y, box), Wrapped(moved.z, box)};
        }
        head.m_Color = Scaled(m_StarColors[star], brightness);
        m_StarVertices[2 * star + 1].m_Position = head.m_Position - push;
    }
}

void cCameraEntity::RenderStars() const
{
    cGfxApi::SetTransform(eTransform::Projection, m_SceneCamera->GetProjection());
    cGfxApi::SetTransform(eTransform::View, IdentityMat4x4);
    cGfxApi::SetTransform(eTransform::World, IdentityMat4x4);
    cGfxApi::ApplyPass(cGfxApi::UntexturedPass);
    cGfxApi::SetRenderState(eRenderState::ZWriteEnable, false);
    cGfxApi::SetRenderState(eRenderState::ZFunc, eCompare::LessEqual);
    cGfxApi::SetRenderState(eRenderState::AlphaBlendEnable, true);
    cGfxApi::SetRenderState(eRenderState::SrcBlend, eBlend::One);
    cGfxApi::SetRenderState(eRenderState::DestBlend, eBlend::One);
    cGfxApi::SetVertexShader(FVF_XYZ | FVF_DIFFUSE);
    cGfxApi::DrawPrimitiveUP(ePrimitive::LineList, static_cast<uint32_t>(m_StarColors.size()), m_StarVertices.data(),
                             sizeof(cStarVertex));
}
