#include "COMMON/Scene/Meshes/BaseMorphed3dObject.h"

#include "COMMON/Scene/Meshes/Morphed3dObject.h"

std::unique_ptr<c3dRoot> cBaseMorphed3dObject::CreateInstance() const
{
    return std::make_unique<cMorphed3dObject>();
}

cVertexBuffer& cBaseMorphed3dObject::GetVertexBuffer(int number)
{
    return number > 0 ? *GrowTargets(number).m_Buffer : cBase3dObject::GetVertexBuffer();
}

void cBaseMorphed3dObject::SetVertexBuffer(std::unique_ptr<cVertexBuffer> buffer, int number)
{
    if (number > 0)
        GrowTargets(number).m_Buffer = std::move(buffer);
    else
        cBase3dObject::SetVertexBuffer(std::move(buffer), 0);
}

void cBaseMorphed3dObject::AddMorphTarget(int number, CString name)
{
    if (number > 0)
        GrowTargets(number).m_Name = std::move(name);
}

const cBaseMorphed3dObject::cMorphTarget* cBaseMorphed3dObject::GetTarget(int number) const
{
    return number > 0 && number <= GetTargetCount() ? &m_Targets[number - 1] : nullptr;
}

cBaseMorphed3dObject::cMorphTarget& cBaseMorphed3dObject::GrowTargets(int number)
{
    while (GetTargetCount() < number)
        m_Targets.Add({});
    return m_Targets[number - 1];
}
