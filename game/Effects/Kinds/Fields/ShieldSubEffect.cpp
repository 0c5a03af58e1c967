#include "game/Effects/Kinds/Fields/ShieldSubEffect.h"

#include "COMMON/Math/Rotation.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/BMODLoader.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "COMMON/System/ProfileScope.h"
#include "game/Effects/Kinds/ColorVibration.h"
#include "game/Effects/Kinds/Placement.h"

namespace
{
constexpr double FULL_TURN = 2 * std::numbers::pi;

/// Over the whole effect, at a `VibrantFrequency` of 1.
constexpr double PULSES_PER_EFFECT = 100;
} // namespace

mat4x4 cBaseShieldSubEffect::SampleTextureMatrix(float t) const
{
    const tVec2<float> scale = m_UVScale.Sample(t);
    const tVec2<float> shift = m_UVTranslate.Sample(t);
    const float roll = SampleAngle(m_UVRoll, t);
    const float cosine = Cos(roll);
    const float sine = Sin(roll);

    const tVec3<float> u = tVec3<float>(cosine, -sine, 0) * scale.x;
    const tVec3<float> v = tVec3<float>(sine, cosine, 0) * scale.y;
    return mat4x4::FromAxes(u, v, u * shift.x + v * shift.y + Vec3UnitZ);
}

void cShieldSubEffect::Init()
{
    const CString& file = m_def.m_ModelFile.Get();
    SetModel(file.IsEmpty() ? std::make_unique<cDynamicModel>("ShieldSubEffect") : cBMODLoader::Load(file));
    for (cSpriteGroup* cloud : GetModel().GetSpriteGroups())
        cloud->SpinSpeed = m_def.m_SwirlSpeed.Get();
}

void cShieldSubEffect::Activate(bool start)
{
    cModelSubEffect::Activate(start);
    if (!start)
        return;
    m_PulseTime = m_effect.GetStartTime();
    m_PulsePhase = 0;
}

void cShieldSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "ShieldSubEffect");
    if (!BeginModelFrame(t) || !HasItsInputs())
        return;

    AdvancePulse(t);
    Paint(t);
    TransformTexture(t);
    Turn(t);
    Place(t);
    GetModel().SetHidden(false);
}

bool cShieldSubEffect::HasItsInputs() const
{
    const int vectorsNeeded = m_def.m_EnableSizeControl.Get() ? 2 : (m_def.m_EnableDirected.Get() ? 1 : 0);
    return m_effect.GetVectors().GetCount() >= vectorsNeeded &&
           (!m_def.m_EnableColorFactor.Get() || !m_effect.GetColors().IsEmpty()) &&
           (m_def.m_EnableParent.Get() || m_effect.GetPositionCount() > 0);
}

void cShieldSubEffect::AdvancePulse(float t)
{
    const double pulses = PULSES_PER_EFFECT * std::max(0.0f, m_def.m_VibrantFrequency.Sample(t));
    m_PulsePhase = std::fmod(m_PulsePhase + (m_PulseTime - t) * pulses * FULL_TURN, FULL_TURN);
    m_PulseTime = t;
}

argb cShieldSubEffect::SampleTint(float t) const
{
    const frgba pulse = Saturate(m_def.m_VibrantColorAmplitude.Sample(t)) * static_cast<float>(Sin(m_PulsePhase));
    const frgba color = Saturate(m_def.m_Color.Sample(t) + pulse);
    return m_def.m_AlphaPreMul.Pack(m_def.m_EnableColorFactor.Get() ? color * GetColor(0) : color);
}

void cShieldSubEffect::Paint(float t)
{
    if (cMaterialPass* pass = GetModelPass(0))
        pass->TextureFactor = SampleTint(t);
    SetModelTexture(m_def.GetFrame(t), m_def.m_MaterialPassIndex.Get(), m_def.m_MaterialLayerIndex.Get());

    // After the tint, which the fade of a material replaces.
    if (!m_def.m_EnableTransparency.Get())
        return;
    const float opacity = m_def.m_Transparency.Sample(t);
    for (const tRef<cMaterial>& material : GetModel().m_Materials)
        if (material)
            material->SetTransparency(opacity);
}

void cShieldSubEffect::TransformTexture(float t)
{
    // A mesh would make room for any number, though no material can ask for this one.
    const int index = m_def.m_UVIndex.Get();
    if (index < 0 || index > cMaterialLayer::MAX_TEXTURE_MATRIX)
        return;

    const mat4x4 matrix = m_def.SampleTextureMatrix(t);
    for (c3dNode* node : GetModel().GetNodes())
        if (c3dObject* mesh = KindCast<c3dObject>(node))
            mesh->SetTextureMatrix(index, matrix);
}

void cShieldSubEffect::Turn(float t)
{
    if (!m_def.m_EnableDirected.Get())
    {
        GetModel().SetRotation(QuatFromAngles(SampleAngles(m_def.m_Rotate, t)));
        return;
    }
    const tVec3<float> direction = GetVector(0).Normalized();
    const cCrossAxes axes = cCrossAxes::Around(direction);
    GetModel().SetRotation(QuatNormalize(QuatFromMat4x4(mat4x4::FromAxes(direction, axes.m_Down, axes.m_Side))));
}

void cShieldSubEffect::Place(float t)
{
    cModel& model = GetModel();
    const tVec3<float> size = m_def.m_SizeFactor.Sample(t);
    model.SetScale(m_def.m_EnableSizeControl.Get() ? GetVector(0) + (GetVector(1) - GetVector(0)) * size : size);

    // Under a parent the offset is turned once more by that. Effect files are made for this.
    c3dNode* attachNode = m_effect.GetAttachNode();
    const bool isAttached = m_def.m_EnableParent.Get();
    const tVec3<float> offset = TurnWithEffect(m_effect, m_def.m_RelPos.Sample(t));
    model.SetPosition(isAttached ? offset : offset + GetPosition(0));
    model.SetParent(isAttached ? attachNode : nullptr);
    model.SetScene(attachNode ? attachNode->GetScene() : nullptr);
}
