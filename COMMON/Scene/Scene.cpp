#include "COMMON/Scene/Scene.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/TransformMirror.h"
#include "COMMON/Scene/Areas/QuadTree.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Flares/Flare.h"
#include "COMMON/Scene/Grids/ColorGrid.h"
#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/Scene/Sprites/SpriteGroup.h"
#include "COMMON/System/ProfileScope.h"

#include <algorithm>

namespace
{

constexpr tVec3<int> GRID_COUNTS{64, 64, 8};
constexpr box3 GRID_BOX{{0, 0, -10000}, {80000, 80000, 10000}};

argb AddSaturated(argb a, argb b)
{
    const auto add = [](int first, int second) { return std::min(255, first + second); };
    return {add(a.Alpha(), b.Alpha()), add(a.Red(), b.Red()), add(a.Green(), b.Green()), add(a.Blue(), b.Blue())};
}

} // namespace

cScene::cScene() = default;

cScene::~cScene()
{
    m_Passes.Clear();
    m_QuadTree.reset();
    while (!m_Members.GetMembers().empty())
        m_Members.GetMembers().front()->SetScene(nullptr);
    SetCamera(nullptr);
}

void cScene::Register(cSceneDepender3dRoot& object, cRosterSlot& slot)
{
    m_Members.Add(object, slot);
    AddObject(object);

    if (cSpriteGroup* group = KindCast<cSpriteGroup>(&object))
        m_SpriteGroups.Add(group);
    else if (cFlare* flare = KindCast<cFlare>(&object))
        m_Flares.Add(flare);
    else if (cModel* model = KindCast<cModel>(&object); model && m_QuadTree)
        m_QuadTree->AddModel(*model);
}

void cScene::Unregister(cSceneDepender3dRoot& object, const cRosterSlot& slot)
{
    m_Members.Remove(slot);
    RemoveObject(object);
    m_Passes.RemovePassesOf(object);

    if (cSpriteGroup* group = KindCast<cSpriteGroup>(&object))
        m_SpriteGroups.Remove(group, true);
    else if (cFlare* flare = KindCast<cFlare>(&object))
        m_Flares.Remove(flare, true);
    else if (cLight* light = KindCast<cLight>(&object))
        m_FrameLights.Remove(light, true);
    else if (cModel* model = KindCast<cModel>(&object); model && m_QuadTree)
        m_QuadTree->RemoveModel(*model);
}

void cScene::SetCamera(cCamera* camera)
{
    if (m_Camera)
        std::erase(m_Camera->m_Scenes, this);
    m_Camera = camera;
    if (m_Camera)
    {
        m_Camera->m_Scenes.push_back(this);
        m_Camera->Apply();
    }
}

void cScene::Render(bool boundsOnly)
{
    PROFILE_SCOPE("Scene", "Render");
    ++m_FrameCounter;
    if (!m_Camera)
        return;
    m_Camera->Apply();

    m_FrameLights.RemoveAll();
    for (cLight* light : GetLights())
    {
        if (!light->IsOff())
            m_FrameLights.Add(light);
    }

    if (m_QuadTree)
        m_QuadTree->Collect(*m_Camera, boundsOnly);
    else
        SubmitModels(*m_Camera);
}

void cScene::Draw(bool clearDepth, bool clearColor, bool clearStencil, argb color, float depth, uint32_t stencil)
{
    {
        PROFILE_SCOPE("Scene", "ClearZBuffer");
        const uint32_t flags =
            (clearDepth ? CLEAR_DEPTH : 0) | (clearColor ? CLEAR_TARGET : 0) | (clearStencil ? CLEAR_STENCIL : 0);
        cGfxApi::Clear({}, flags, color, depth, stencil);
    }

    if (m_Camera)
    {
        DrawPasses();
        DrawOthers();
    }
    else
        DiscardFrame();
    ++m_FrameCounter;
}

void cScene::DrawPasses()
{
    {
        PROFILE_SCOPE("Scene", "Sort");
        m_Passes.Sort();
    }
    PROFILE_SCOPE("Scene", "PassRender");
    m_Passes.Draw(*this);
}

void cScene::DrawOthers()
{
    cGfxApi::SetSoftwareVertexProcessing(false);
    m_Camera->ApplyTransforms();
    cGfxApi::SetTransform(eTransform::World, IdentityMat4x4);

    PROFILE_SCOPE("Scene", "OtherRender");
    m_FlareBatchLists.m_DepthTested.Draw();
    if (!m_OcclusionMarkersEnabled)
        m_Markers.Discard();
    m_Markers.Draw();
    DrawSpriteGroups();
    m_Markers.Test();
    m_FlareBatchLists.m_OnTop.Draw();
}

void cScene::DrawSpriteGroups()
{
    for (int i = m_SpriteGroups.GetCount() - 1; i >= 0; --i)
    {
        if (!m_SpriteGroups[i]->IsBlended())
            m_SpriteGroups[i]->Draw(*m_Camera);
    }
    for (cSpriteGroup* group : m_SpriteGroups)
    {
        if (group->IsBlended())
            group->Draw(*m_Camera);
    }
}

void cScene::DiscardFrame()
{
    m_Passes.Clear();
    m_FlareBatchLists.m_DepthTested.Clear();
    m_FlareBatchLists.m_OnTop.Clear();
    m_Markers.Discard();
}

void cScene::AddOcclusionMarker(const tVec3<float>& point, cOcclusionMarker& marker)
{
    if (m_Camera)
        m_Markers.Add(m_Camera->Project(point), *m_Camera, marker);
}

tVec4 cScene::ProjectToScreenRhw(const tVec3<float>& point) const
{
    return m_Camera ? m_Camera->Project(point) : Vec4Zero;
}

argb cScene::GetAmbientAt(const tVec3<float>& point) const
{
    return m_ColorGrid ? AddSaturated(m_AmbientColor, m_ColorGrid->Sample(point)) : m_AmbientColor;
}

cColorGrid& cScene::GetOrCreateGrid()
{
    if (!m_ColorGrid)
    {
        m_ColorGrid = std::make_unique<cColorGrid>();
        m_ColorGrid->Init(GRID_COUNTS, GRID_BOX);
    }
    return *m_ColorGrid;
}

void cScene::AddGridSource(const tVec3<float>& position, argb color, float radius)
{
    GetOrCreateGrid().AddSource(position, color, radius);
}

void cScene::LoadGrid(const CString& fileName)
{
    GetOrCreateGrid().Load(fileName);
}

void cScene::ClearGridSources()
{
    if (m_ColorGrid)
        m_ColorGrid->ClearSources();
}

void cScene::RebuildGrid()
{
    if (m_ColorGrid)
        m_ColorGrid->Rebuild();
}

void cScene::SaveGrid(const CString& fileName) const
{
    if (m_ColorGrid)
        m_ColorGrid->Save(fileName);
}

void cScene::CreateQuadTree(int columns, int rows, const box3& bounds)
{
    m_QuadTree = std::make_unique<cQuadTree>(columns, rows, bounds);
    for (cModel* model : GetModels())
        m_QuadTree->AddModel(*model);
}

void cScene::MoveInQuadTree(cModel& model)
{
    if (m_QuadTree)
        m_QuadTree->MoveModel(model);
}

std::unique_ptr<cLightContainer> cScene::CreateLightContainer() const
{
    return std::make_unique<cLightContainer>();
}
