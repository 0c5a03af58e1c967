#pragma once

#include "COMMON/Scene/Models/DynamicModel.h"
#include "game/Effects/SubEffect.h"

/// The base of the kinds that draw nothing themselves, but keep a model of their own in the owner's scene.
class cModelSubEffect : public cSubEffect
{
public:
    void Activate(bool start) override { m_Model->SetHidden(!start); }
    void OnOwnerMoved() override { JoinOwnersScene(); }

    cDynamicModel& GetModel() const { return *m_Model; }

protected:
    using cSubEffect::cSubEffect;

    /// Every Init calls this. The model stays hidden until the effect starts or draws.
    void SetModel(std::unique_ptr<cDynamicModel> model);

    /// BeginFrame, which also hides the model if it gives false.
    bool BeginModelFrame(float& t);

    void JoinOwnersScene();

    /// Does nothing if the model's first material lacks the pass or the stage, or the texture is null.
    void SetModelTexture(cTexture* texture, int pass = 0, int stage = 0);

    /// Of the model's first material; null if there is no such pass.
    cMaterialPass* GetModelPass(int index) const;

private:
    std::unique_ptr<cDynamicModel> m_Model;
};
