#include "COMMON/Scene/Areas/Area.h"

#include "COMMON/Scene/Lights/Light.h"
#include "COMMON/Scene/Models/Model.h"

void cArea::AddObject(cSceneDepender3dRoot& object)
{
    if (cModel* model = KindCast<cModel>(&object))
        m_Models.Add(model);
    else if (cLight* light = KindCast<cLight>(&object))
        m_Lights.Add(light);
    else
        return;
    CountInAncestors(1);
}

void cArea::RemoveObject(cSceneDepender3dRoot& object)
{
    cModel* model = KindCast<cModel>(&object);
    cLight* light = KindCast<cLight>(&object);
    if ((model && m_Models.Remove(model, false)) || (light && m_Lights.Remove(light, false)))
        CountInAncestors(-1);
}

void cArea::CountInAncestors(int change)
{
    for (cArea* area = GetParentArea(); area; area = area->GetParentArea())
        area->m_DescendantObjects += change;
}

void cArea::SubmitModels(cCamera& camera)
{
    for (cModel* model : m_Models)
        model->Draw(camera, eVisibility::Partly);
}

void cArea::RemoveChildArea(const cArea& child)
{
    const auto entry = std::ranges::find(m_ChildAreas, &child, &std::unique_ptr<cArea>::get);
    if (entry == m_ChildAreas.end())
        return;

    cArea& leaving = **entry;
    leaving.CountInAncestors(
        -(leaving.m_DescendantObjects + leaving.m_Models.GetCount() + leaving.m_Lights.GetCount()));
    m_ChildAreas.RemoveAt(static_cast<int>(entry - m_ChildAreas.begin()), false);
}
