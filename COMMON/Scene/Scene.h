#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Scene/Areas/Area.h"
#include "COMMON/Scene/Cameras/LODValue.h"
#include "COMMON/Scene/Flares/FlareBatchList.h"
#include "COMMON/Scene/Nodes/Roster.h"
#include "COMMON/Scene/Passes/Backdrop.h"
#include "COMMON/Scene/Passes/OcclusionMarkerQueue.h"
#include "COMMON/Scene/Passes/PassGroups.h"

class cColorGrid;
class cFlare;
class cQuadTree;
class cSpriteGroup;

/// What one view shows. Objects join it by their SetScene and stay their owners'; the scene owns none of them, nor
/// its camera. A frame is Render, then Draw.
class cScene final : public cArea, public cLODValue
{
    DECLARE_KIND(cScene, cArea);

    cScene();

    /// Whatever is still in the scene is left without one.
    ~cScene() override;

    /// Applies the camera to the device at once. Without a camera the scene shows nothing.
    void SetCamera(cCamera* camera);
    cCamera* GetCamera() const { return m_Camera; }

    /// Lets every visible model queue its passes. With a quad tree, `boundsOnly` asks for their debug hulls instead.
    void Render(bool boundsOnly = false);

    /// Clears the chosen buffers, draws the passes, flares and sprite groups, and tests the occlusion markers.
    void Draw(bool clearDepth, bool clearColor, bool clearStencil, argb color, float depth = 1, uint32_t stencil = 0);

    /// For the next Draw.
    void AddRenderPass(tPassHandle<> pass) { m_Passes.Add(std::move(pass)); }
    const cPassGroups& GetPassGroups() const { return m_Passes; }
    cBackdrop& GetBackdrop() { return m_Backdrop; }
    cFlareBatchLists& GetFlareBatchLists() { return m_FlareBatchLists; }

    /// The next Draw tests the point. One that lies outside the view leaves the marker as it is.
    void AddOcclusionMarker(const tVec3<float>& point, cOcclusionMarker& marker);
    cOcclusionMarkerQueue& GetOcclusionMarkers() { return m_Markers; }

    /// Pixel x and y, and depth; the second adds 1 / w, which is positive in front of the camera. Zero without a
    /// camera.
    tVec3<float> ProjectToScreen(const tVec3<float>& point) const { return ProjectToScreenRhw(point).XYZ(); }
    tVec4 ProjectToScreenRhw(const tVec3<float>& point) const;

    /// Rises with every Render and with every Draw.
    uint32_t GetFrameCounter() const { return m_FrameCounter; }

    /// The lights that were on at the last Render.
    const tArray<cLight*>& GetFrameLights() const { return m_FrameLights; }
    const tArray<cFlare*>& GetFlares() const { return m_Flares; }
    const tArray<cSpriteGroup*>& GetSpriteGroups() const { return m_SpriteGroups; }

    /// The ambient colour, plus the colour grid's at that point.
    argb GetAmbientAt(const tVec3<float>& point) const;

    /// The first two make the colour grid if there is none; the others then do nothing.
    void AddGridSource(const tVec3<float>& position, argb color, float radius);
    void LoadGrid(const CString& fileName);
    void ClearGridSources();
    void RebuildGrid();
    void SaveGrid(const CString& fileName) const;

    /// From now on, culls by a quad tree over that part of the ground plane. See cQuadTree for the sizes.
    void CreateQuadTree(int columns, int rows, const box3& bounds);

    /// A model calls this whenever its world hull goes stale. It costs nothing without a quad tree.
    void MoveInQuadTree(cModel& model);

    /// Read by planet models.
    bool GetPlanetTrick() const { return m_PlanetTrick; }
    void SetPlanetTrick(bool enabled) { m_PlanetTrick = enabled; }

    std::unique_ptr<cLightContainer> CreateLightContainer() const override;

    argb m_AmbientColor;
    bool m_OcclusionMarkersEnabled = true; ///< While it is off, every marker counts as hidden.

private:
    friend class cSceneDepender3dRoot;

    void Register(cSceneDepender3dRoot& object, cRosterSlot& slot);
    void Unregister(cSceneDepender3dRoot& object, const cRosterSlot& slot);
    void DrawPasses();
    void DrawOthers();
    void DrawSpriteGroups();
    void DiscardFrame();
    cColorGrid& GetOrCreateGrid();

    cCamera* m_Camera = nullptr;
    uint32_t m_FrameCounter = 0;
    bool m_PlanetTrick = true;

    tRoster<cSceneDepender3dRoot> m_Members;
    tArray<cSpriteGroup*> m_SpriteGroups;
    tArray<cFlare*> m_Flares;
    tArray<cLight*> m_FrameLights;
    std::unique_ptr<cColorGrid> m_ColorGrid;
    std::unique_ptr<cQuadTree> m_QuadTree;

    cPassGroups m_Passes;
    cBackdrop m_Backdrop;
    cFlareBatchLists m_FlareBatchLists;
    cOcclusionMarkerQueue m_Markers;
};
