#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Cameras/Camera.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/Entities/Ships/Group.h"
#include "game/Entities/Ships/Ship.h"
#include "game/Entities/Space/Camera/CameraEntity.h"
#include "game/GUI/StarMap/StarMap.h"
#include "game/GUI/StarMap/StarMapView.h"

#include <algorithm>
#include <cstdlib>

// The special camera views of the first selected group, which run on a clock of their own, and the briefing tour
// that shows one of the player's groups after another while the opening briefing is up.

namespace
{
constexpr float TOUR_STEP = 0.1f;
constexpr float TOUR_PERIOD = 40;
constexpr float SHIP_VIEW_SHARE = 0.85f;

struct cView
{
    tVec3<float> m_Eye;
    tVec3<float> m_Target;
};

/// The eye and the point looked at of a view of the ship, at the time t of the map's animation clock.
cView ViewOf(int view, const cShip& ship, float t)
{
    const tVec3<float> p = ship.GetCenterPosition();
    switch (view)
    {
    case 1:
        return {{p.x + 100 + 1000 * Sin(t / 26) * (Sin(t / 7) + 1), p.y + 100 + 1000 * Cos(t / 26) * (Cos(t / 8) + 1),
                 p.z + 1000 * Sin(t / 15)},
                p};
    case 2:
        return {{p.x + 4000 * Sin(t / 30), p.y + 100, p.z + 100 * Sin(t / 13)}, p};
    case 3:
    {
        // On the ship's own x axis, outside its hull, looking along it. The share is of the ship's length, its
        // hull's diameter: the model's scale, which is near 1 whatever the ship's size, put the eye inside it.
        const cModel* model = ship.GetModel();
        const tVec3<float> ahead = model ? model->GetWorldMatrix().TransformPoint({1, 0, 0}) : p;
        const tVec3<float> way = ahead - p;
        const tVec3<float> unit = way.LengthSq() == 0 ? tVec3<float>{0, 0, 0} : way.Normalized();
        const tVec3<float> out = unit * (SHIP_VIEW_SHARE * 2 * ship.GetRadius());
        return {p + out, ahead + out};
    }
    case 4:
        return {p + tVec3<float>{0, 300, 0}, p};
    default:
        return {{p.x + 1000 * Sin(t / 20), p.y + 1000 * Cos(t / 20), p.z + 300}, p};
    }
}
} // namespace

void cStarmapScreen::RefreshSpecialCamera()
{
    if (m_SpecialCameraMode == 0 || m_Selection.IsEmpty())
        return;
    const auto* group = KindCast<cGroup>(GetSelected(0));
    if (!group)
    {
        ExitSpecialCameraMode();
        return;
    }
    const cShip* ship = group->GetFirstShip();
    m_Camera = WorldCamera();
    if (!ship || !m_Camera)
        return;
    const cView view = ViewOf(m_SpecialCameraMode, *ship, m_BlinkPhase / 2);
    cCamera& camera = m_Camera->GetSceneCamera();
    camera.m_Eye = view.m_Eye;
    camera.m_Target = view.m_Target;
    camera.m_Roll = 0;
    camera.OnLocalChanged();
}

void cStarmapScreen::RefreshAutoCamera()
{
    if (!m_BriefingTour)
        return;
    m_BriefingTourTimer += TOUR_STEP;
    if (m_BriefingTourTimer > TOUR_PERIOD)
    {
        m_BriefingTourTimer = 0;
        const cEmpire* own = StarmapView::OwnEmpire();
        const auto isShown = [own](const cGroup& group) {
            return StarmapView::IsAliveInShownSystem(group) && group.GetOwner() == own &&
                   StarmapView::IsShownToPlayer(group) && group.GetModel();
        };
        int count = 0;
        for (const cGroup& group : AllProducts<cGroup>())
            count += isShown(group) ? 1 : 0;
        // Only looks: the process's own generator, never a game channel.
        int pick = count == 0 ? 0 : std::rand() % count;
        for (cGroup& group : AllProducts<cGroup>())
            if (isShown(group) && pick-- == 0)
            {
                SelectEntity(&group, false);
                break;
            }
    }
    if (m_SpecialCameraMode == 0)
        OnSpecialCameraMode();
}
