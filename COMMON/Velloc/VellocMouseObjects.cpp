#include "COMMON/Velloc/VellocMouseObjects.h"

#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/VellocSpanBuffer.h"

cVellocMouseObjects::cVellocMouseObjects(const cIASection& block, int identifier, cModel* model)
    : m_Scene(model ? model->GetScene() : nullptr), m_Identifier(identifier)
{
    if (const cIAItem* names = block.GetItem("MouseAreaObjects"))
    {
        for (const cIAValue& name : *names)
            AddObject(name.GetString(), model);
    }
}

void cVellocMouseObjects::AddObject(const CString& name, cModel* model)
{
    if (c3dObject* object = model ? KindCast<c3dObject>(model->FindNode(name)) : nullptr)
        m_Objects.push_back(object);
}

void cVellocMouseObjects::AddToSpanBuffer(cVellocSpanBuffer& buffer) const
{
    if (!m_Scene)
        return;
    for (const c3dObject* object : m_Objects)
        buffer.AddProjectedMesh(*object, m_Identifier, *m_Scene);
}
