#include "COMMON/Scene/Nodes/BaseManager3dRoot.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Scene/Cameras/BaseCamera.h"
#include "COMMON/Scene/Flares/BaseFlare.h"
#include "COMMON/Scene/Lights/BaseLight.h"
#include "COMMON/Scene/Models/BaseModel.h"
#include "COMMON/Scene/Sprites/BaseSpriteGroup.h"

cBaseManager3dRoot::cBaseManager3dRoot(CString name) : cBase3dRoot(std::move(name)) {}

cBaseManager3dRoot::~cBaseManager3dRoot()
{
    for (cBase3dRoot* element : GetElements())
        element->m_Parent = nullptr;
}

std::vector<cBase3dRoot*> cBaseManager3dRoot::GetElements() const
{
    std::vector<cBase3dRoot*> elements;
    const auto append = [&](const auto& list) {
        for (const auto& element : list)
            elements.push_back(element.Get());
    };
    append(m_Nodes);
    append(m_Lights);
    append(m_Flares);
    append(m_SpriteGroups);
    append(m_Cameras);
    return elements;
}

template <class Operation> bool cBaseManager3dRoot::WithListOf(cBase3dRoot& element, Operation operation)
{
    const auto tryList = [&]<class T>(tArray<tRef<T>>& list) {
        T* const typed = KindCast<T>(&element);
        if (typed)
            operation(list, typed);
        return typed != nullptr;
    };
    return tryList(m_SpriteGroups) || tryList(m_Nodes) || tryList(m_Lights) || tryList(m_Cameras) || tryList(m_Flares);
}

void cBaseManager3dRoot::AddElement(cBase3dRoot& element)
{
    if (element.IsKindOf<cBaseModel>())
        throw cException("cBaseManager3dRoot.AddElement() - BaseModel not useable as cBase3dNode in BaseManager3dRoot");
    if (!WithListOf(element, [](auto& list, auto* typed) { list.Add(typed); }))
        throw cException("cBaseManager3dRoot.AddElement() - Bad Type!");
}

void cBaseManager3dRoot::RemoveElement(cBase3dRoot& element)
{
    WithListOf(element, [](auto& list, auto* typed) { list.Remove(typed, false); });
}
