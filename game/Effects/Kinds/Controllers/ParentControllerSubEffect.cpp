#include "game/Effects/Kinds/Controllers/ParentControllerSubEffect.h"

#include "COMMON/Graphics/Materials/Material.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/ProfileScope.h"

void cParentControllerSubEffect::Render(float t)
{
    PROFILE_SCOPE("Effect", "ParentControllerSubEffect");
    if (BeginFrame(t))
        Apply(t);
}

void cParentControllerSubEffect::Apply(float t) const
{
    if (c3dNode* node = m_effect.GetAttachNode())
        ApplyToNodes(*node, t);
    if (cModel* model = m_effect.GetModel())
        ApplyToMaterials(*model, t);
}

void cParentControllerSubEffect::ApplyToNodes(c3dNode& attachNode, float t) const
{
    if (m_def.m_EnableHide.Get())
        attachNode.SetHidden(m_def.m_Hide.Sample(t));
    if (m_def.m_EnableParentHide.Get() && attachNode.GetParent())
        attachNode.GetParent()->SetHidden(m_def.m_ParentHide.Sample(t));
}

void cParentControllerSubEffect::ApplyToMaterials(cModel& model, float t) const
{
    const argb tint = m_def.m_Diffuse.Sample(t).ToArgb();
    const float opacity = m_def.m_Transparency.m_Range.Clamp(m_def.m_Transparency.Sample(t));
    for (const tRef<cMaterial>& material : model.m_Materials)
    {
        if (material && m_def.m_EnableDiffuse.Get())
        {
            for (cMaterialPass& pass : material->GetPasses())
                pass.TextureFactor = tint;
        }
        if (material && m_def.m_EnableTransparency.Get())
            material->SetTransparency(opacity);
    }
}
