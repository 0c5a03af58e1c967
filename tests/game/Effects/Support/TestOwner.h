#pragma once

#include "COMMON/Reflection/Events/EventHolder.h"
#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/Effects/EffectServer.h"
#include "game/Effects/EffectTarget.h"
#include "game/Effects/EffectWorld.h"

#include <map>

class c3dObject;

namespace Testing
{
/// An entity with an empty model at the origin, which plays effects and can be the target of anchors.
class cTestOwner final : public cEffectTarget
{
public:
    explicit cTestOwner(cScene* scene = nullptr);

    /// Announces it first.
    ~cTestOwner();

    /// Destroys the model, and gives the effects another empty one in the same scene.
    void ReplaceModel();

    /// These hang a node in the model. A mesh has three corners for each triangle, and is drawn in grey.
    c3dNode& AddDummy(const CString& name, const tVec3<float>& position);
    c3dObject& AddMesh(const CString& name, const std::vector<tVec3<float>>& corners);

    cModel* Model() const override { return m_Model.get(); }
    cEventHolder& Events() override { return m_Events; }

    /// For a ray, the owner is a ball of m_Radius around its model's origin.
    std::optional<tVec3<float>> IntersectRay(const line3& ray) override;

    float m_Radius = 1;
    std::unique_ptr<cModel> m_Model;
    cEventHolder m_Events;
    cBaseEffectServer m_Slots;
    cEffectServer m_Effects{m_Slots};
};

/// While one exists, it is the world of all effects.
class cTestWorld final : public cEffectWorld
{
public:
    cTestWorld(cScene* scene, cCamera* camera);
    ~cTestWorld();

    cEffectTarget* FindLiveEntity(const CString& name) override;
    cScene* ActiveScene() override { return m_Scene; }
    cCamera* ActiveCamera() override { return m_Camera; }

    cScene* m_Scene;
    cCamera* m_Camera;
    std::map<std::string, cEffectTarget*> m_Entities;
};
} // namespace Testing
