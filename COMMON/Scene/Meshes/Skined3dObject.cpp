#include "COMMON/Scene/Meshes/Skined3dObject.h"

#include "COMMON/Graphics/Api/Drawing.h"
#include "COMMON/Graphics/Api/States.h"
#include "COMMON/Graphics/Materials/ShaderSetups.h"
#include "COMMON/Graphics/Materials/VertexShader.h"
#include "COMMON/Scene/Models/DynamicModel.h"

cSkined3dObject::cSkined3dObject(const CString& name)
{
    CreateOwnBase(MakeRef<cBaseSkined3dObject>(name));
}

std::span<const cPaletteBone> cSkined3dObject::GetPalette() const
{
    cDynamicModel* model = KindCast<cDynamicModel>(FindParentModel());
    return model ? model->GetBonePalette() : std::span<const cPaletteBone>();
}

int cSkined3dObject::GetBoneCount()
{
    return std::max(static_cast<int>(GetPalette().size()), GetBase() ? GetBase()->GetUsedBoneCount() : 0);
}

mat4x4 cSkined3dObject::GetBoneMatrix(int index)
{
    const std::span<const cPaletteBone> palette = GetPalette();
    if (static_cast<size_t>(index) >= palette.size() || !palette[index].m_Node)
        return GetWorldMatrix();
    return Concatenate(palette[index].m_Offset, palette[index].m_Node->GetWorldMatrix());
}

void cSkined3dObject::BeginDraw(cScene& scene, const cRenderPassObj& pass)
{
    c3dObject::BeginDraw(scene, pass);

    const eVertexBlend blend = VertexBlendFromFVF(GetBase()->GetVertexBuffer().GetFVF());
    if (blend == eVertexBlend::Disable)
        return;
    cGfxApi::SetRenderState(eRenderState::VertexBlend, blend);
    cGfxApi::SetRenderState(eRenderState::IndexedVertexBlendEnable, true);
    SetupBone4Shader(this);
}

void cSkined3dObject::EndDraw()
{
    cGfxApi::SetRenderState(eRenderState::IndexedVertexBlendEnable, false);
    cGfxApi::SetRenderState(eRenderState::VertexBlend, eVertexBlend::Disable);
    cGfxApi::SetRenderState(eRenderState::SoftwareVertexProcessing, false);
}
