#include "COMMON/Scene/Models/Dummy.h"

#include "COMMON/Scene/Flares/Flare.h"

std::unique_ptr<c3dRoot> cDummy::Clone() const
{
    auto copy = std::make_unique<cDummy>();
    CopyTo(*copy);
    return copy;
}

void cDummy::Render(cCamera& camera, cModel& model, eVisibility parentVisibility)
{
    if (IsHidden())
        return;
    for (c3dNode* child : GetNodes())
        child->Render(camera, model, parentVisibility);
    for (cFlare* flare : GetFlares())
        flare->Draw(camera);
}
