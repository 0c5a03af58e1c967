#include "game/Effects/Kinds/Fields/ModelSubEffect.h"

#include "game/Effects/Drawing/EffectShape.h"

void cModelSubEffect::SetModel(std::unique_ptr<cDynamicModel> model)
{
    m_Model = std::move(model);
    m_Model->SetHidden(true);
}

bool cModelSubEffect::BeginModelFrame(float& t)
{
    const bool isActive = BeginFrame(t);
    if (!isActive)
        m_Model->SetHidden(true);
    return isActive;
}

void cModelSubEffect::JoinOwnersScene()
{
    const cModel* owner = m_effect.GetModel();
    m_Model->SetScene(owner ? owner->GetScene() : nullptr);
}

void cModelSubEffect::SetModelTexture(cTexture* texture, int pass, int stage)
{
    if (cMaterialPass* target = GetModelPass(pass))
        SetPassTexture(*target, texture, stage);
}

cMaterialPass* cModelSubEffect::GetModelPass(int index) const
{
    cMaterial* material = m_Model->GetMaterial(0);
    return material ? material->GetPass(index) : nullptr;
}
