#include "COMMON/Scene/Sprites/SpriteGroup.h"

#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Sprites/QuadCorners.h"

#include <algorithm>

cSpriteGroup::~cSpriteGroup()
{
    ReleaseScene();
    ReleaseParent();
}

std::unique_ptr<c3dRoot> cSpriteGroup::Clone() const
{
    auto copy = std::make_unique<cSpriteGroup>();
    copy->SpinSpeed = SpinSpeed;
    copy->m_Angles = m_Angles;
    CopyTo(*copy);
    return copy;
}

void cSpriteGroup::ApplyBase(cBase3dRoot& base)
{
    c3dNode::ApplyBase(base);
    m_Angles.clear();
    TakeNewSprites();
}

bool cSpriteGroup::AccumulateBounds(const mat4x4& space, box3& bounds)
{
    return !IsHidden() && GetBase() && GetBase()->AccumulateSprites(Concatenate(GetLocalMatrix(), space), bounds);
}

bool cSpriteGroup::IsBlended() const
{
    const cMaterialPass* pass = GetBase() && GetBase()->m_Material ? GetBase()->m_Material->GetPass(0) : nullptr;
    return pass && pass->AlphaBlendEnable;
}

void cSpriteGroup::Draw(const cCamera& camera)
{
    if (IsHiddenInTree() || !GetBase() || !GetBase()->m_Material)
        return;

    MarkDrawn();
    TakeNewSprites();
    AdvanceAngles();
    PlaceSprites(camera.GetWorldMatrix());
    BuildQuads(camera.GetWorldMatrix());

    for (const cMaterialPass& pass : GetBase()->m_Material->GetPasses())
    {
        if (m_Vertices.empty() || !pass.IsDrawable())
            continue;
        pass.Apply();
        cGfxApi::DrawVertices(ePrimitive::TriangleList, static_cast<uint32_t>(m_Vertices.size() / 3),
                              m_Vertices.data());
    }
}

void cSpriteGroup::TakeNewSprites()
{
    if (!GetBase())
        return;
    const auto& sprites = GetBase()->GetSprites();
    for (size_t i = m_Angles.size(); i < sprites.size(); ++i)
        m_Angles.push_back(sprites[i].m_Angle);
}

void cSpriteGroup::AdvanceAngles()
{
    const int now = GameTimerServer().m_Time;
    const float seconds = static_cast<float>(std::max(0, now - m_LastDrawTime.value_or(now))) / 1000;
    m_LastDrawTime = now;

    // Wrapped, so that an angle keeps its precision through hours of play.
    const auto& sprites = GetBase()->GetSprites();
    for (size_t i = 0; i < sprites.size(); ++i)
        m_Angles[i] = std::fmod(m_Angles[i] + SpinSpeed * sprites[i].m_SpinFactor * seconds, TwoPi);
}

void cSpriteGroup::PlaceSprites(const mat4x4& view)
{
    const auto& sprites = GetBase()->GetSprites();
    m_Placed.clear();
    m_Placed.reserve(sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i)
    {
        const tVec3<float> center = GetWorldMatrix().TransformPoint(sprites[i].m_Position);
        if (const float depth = view.TransformPoint(center).z; depth > 0)
            m_Placed.push_back({center, depth, i});
    }

    if (IsBlended())
        std::ranges::sort(m_Placed, {}, [](const cPlacedSprite& s) { return std::pair(-s.m_Depth, s.m_Index); });
}

void cSpriteGroup::BuildQuads(const mat4x4& view)
{
    // The projection mirrors x, so the camera's x axis points to the left of the picture.
    const tVec3<float> right = -view.Column(0);
    const tVec3<float> down = -view.Column(1);
    const float scale = GetMaxWorldScale();

    m_Vertices.clear();
    m_Vertices.reserve(m_Placed.capacity() * std::size(QUAD_CORNERS));
    for (const cPlacedSprite& placed : m_Placed)
    {
        const cBaseSpriteGroup::cSprite& sprite = GetBase()->GetSprites()[placed.m_Index];
        const float sine = Sin(m_Angles[placed.m_Index]) * sprite.m_Size * scale;
        const float cosine = Cos(m_Angles[placed.m_Index]) * sprite.m_Size * scale;
        const tVec3<float> edgeU = right * cosine - down * sine;
        const tVec3<float> edgeV = right * sine + down * cosine;
        for (const tVec2<float>& corner : QUAD_CORNERS)
        {
            const tVec3<float> position = placed.m_Center + edgeU * (corner.x - 0.5f) + edgeV * (corner.y - 0.5f);
            m_Vertices.push_back({position, sprite.m_Color, {corner, corner}});
        }
    }
}
