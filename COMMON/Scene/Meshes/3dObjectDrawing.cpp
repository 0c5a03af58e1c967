#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Graphics/Materials/BuiltInPasses.h"
#include "COMMON/Scene/Areas/DebugHulls.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Passes/RenderPassObj.h"
#include "COMMON/Scene/Scene.h"

namespace
{
/// Of an object's radius, as a share of half the screen's height.
constexpr double SMALLEST_VISIBLE_SIZE = 0.004;

/// Brings each further pass of a material a little nearer, so that sorting keeps their order.
constexpr double NEXT_PASS_DEPTH = 1 / 1.000001;

constexpr int DEVICE_LIGHT_COUNT = 8;
} // namespace

void c3dObject::Render(cCamera& camera, cModel& model, eVisibility parentVisibility)
{
    MarkDrawn();
    if (IsHidden())
        return;

    m_Visibility = parentVisibility == eVisibility::Partly ? Classify(camera) : eVisibility::Inside;
    if (m_Visibility == eVisibility::Outside)
        return;

    if (IsLargeEnoughToSee(camera))
    {
        QueueDebugDraw(cGfxApi::SolidRedPass, DebugHulls.DrawObjectBoxes, DebugHulls.DrawObjectSpheres);
        Submit(camera, model);
    }
    for (c3dNode* child : GetNodes())
        child->Render(camera, model, m_Visibility);
    for (cFlare* flare : GetFlares())
        flare->Draw(camera);
}

void c3dObject::RenderBounds(cCamera& camera, cModel& model, eVisibility parentVisibility)
{
    MarkDrawn();
    if (IsHidden())
        return;

    if (IsLargeEnoughToSee(camera))
        QueueDebugDraw(cGfxApi::SolidYellowPass, DebugHulls.DrawObjectBoxes, DebugHulls.DrawObjectSpheres);
    for (c3dNode* child : GetNodes())
        child->RenderBounds(camera, model, parentVisibility);
}

bool c3dObject::IsLargeEnoughToSee(const cCamera& camera)
{
    const sphere3& sphere = GetHullSphere();
    const float distance = Distance(sphere.center, camera.GetEyePosition());
    const tVec4 rim = camera.GetProjection().Transform({0, sphere.radius, distance, 1});
    return rim.w == 0 || rim.y / rim.w > SMALLEST_VISIBLE_SIZE;
}

void c3dObject::Submit(const cCamera& camera, cModel& model)
{
    if (!GetBase() || !GetScene())
        return;

    GatherLights();
    const bool isSceneLit = !GetScene()->GetLights().IsEmpty();
    for (const cFaceSection& section : GetBase()->GetLevelRange(this, &camera))
    {
        float depth = DistanceSq(camera.m_Eye, GetWorldPosition());
        if (section.m_Material == cFaceSection::NO_MATERIAL)
            QueuePass(*cGfxApi::UntexturedPass, section, model, depth);

        const cMaterial* material = model.GetMaterial(static_cast<int>(section.m_Material));
        if (!material || !isSceneLit)
            continue;
        for (const cMaterialPass& pass : material->GetPasses())
        {
            if (!pass.IsDrawable())
                continue;
            if (!pass.IsIdle())
                QueuePass(pass, section, model, depth);
            depth = static_cast<float>(depth * NEXT_PASS_DEPTH);
        }
    }
}

void c3dObject::QueuePass(const cMaterialPass& materialPass, const cFaceSection& section, cModel& model, float depth)
{
    tPassHandle<cRenderPassObj> pass = cRenderPassObj::Take();
    pass->SetPassState(materialPass);
    pass->m_Section = &section;
    pass->m_Object = this;
    pass->m_Owner = &model;
    pass->m_View = cGfxApi::GetTransform(eTransform::View);
    pass->m_Projection = cGfxApi::GetTransform(eTransform::Projection);
    pass->m_Depth = depth;
    GetScene()->AddRenderPass(std::move(pass));
}

void c3dObject::GatherLights()
{
    m_GatheredLights.RemoveAll();
    if (!GetLightGroup())
        return;

    for (cLight* light : GetLightGroup()->GetLights())
    {
        if (light->GetScene() != GetScene())
            continue;
        if (light->GetKind() != LIGHT_POINT ||
            Distance(light->GetWorldPosition(), GetWorldPosition()) < light->GetRange())
            m_GatheredLights.Add(light);
    }
}

void c3dObject::SetupLights(const cModel& model) const
{
    for (int slot = 0; slot < DEVICE_LIGHT_COUNT; ++slot)
    {
        const bool shines = slot < m_GatheredLights.GetCount() && !m_GatheredLights[slot]->IsOff();
        if (shines)
            m_GatheredLights[slot]->Apply(&model, slot);
        cGfxApi::LightEnable(slot, shines);
    }
    if (m_GatheredLights.IsEmpty())
        cGfxApi::SetRenderState(eRenderState::Lighting, false);
}

void c3dObject::BeginDraw(cScene&, const cRenderPassObj& pass)
{
    SetupLights(*pass.m_Owner);
    for (int number = 0; number < m_InstanceBuffers.GetCount(); ++number)
        cGfxApi::SetStreamSource(number + 1, m_InstanceBuffers[number].get());
    cGfxApi::SetTransform(eTransform::World, GetWorldMatrix());
}
