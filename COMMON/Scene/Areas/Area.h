#pragma once

#include "COMMON/Math/Box3.h"
#include "COMMON/Scene/Lights/LightContainer.h"

#include <memory>

class cCamera;
class cModel;
class cSceneDepender3dRoot;

/// The register of the models and lights in a scene, or in a part of one. It borrows these, and owns its child areas.
class cArea : public cRoot
{
    DECLARE_KIND(cArea, cRoot);

    /// Objects that are neither models nor lights are not listed. SetScene calls these for a scene; whoever enters an
    /// object in a sector takes it out again.
    void AddObject(cSceneDepender3dRoot& object);
    void RemoveObject(cSceneDepender3dRoot& object);

    const tArray<cModel*>& GetModels() const { return m_Models; }
    const tArray<cLight*>& GetLights() const { return m_Lights; }

    /// Of the areas below, without this one's own.
    int GetDescendantObjectCount() const { return m_DescendantObjects; }

    /// Lets every model test itself against the view and queue its passes.
    void SubmitModels(cCamera& camera);

    void AddChildArea(std::unique_ptr<cArea> child) { m_ChildAreas.Add(std::move(child)); }

    /// Destroys it.
    void RemoveChildArea(const cArea& child);
    const tArray<std::unique_ptr<cArea>>& GetChildAreas() const { return m_ChildAreas; }

    virtual cArea* GetParentArea() const { return nullptr; }
    virtual void ExtendBounds(const box3&) {}

    virtual std::unique_ptr<cLightContainer> CreateLightContainer() const = 0;
    std::unique_ptr<cLightContainer> m_LightContainer; ///< Null until the area is given one.

private:
    void CountInAncestors(int change);

    int m_DescendantObjects = 0;
    tArray<std::unique_ptr<cArea>> m_ChildAreas;
    tArray<cModel*> m_Models;
    tArray<cLight*> m_Lights;
};
