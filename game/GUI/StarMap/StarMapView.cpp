#include "game/GUI/StarMap/StarMapView.h"

#include "COMMON/Factory/Products.h"
#include "COMMON/Math/Box3.h"
#include "game/Entities/Space/Fields/Sun.h"
#include "game/Entities/Space/JumpNodes/JumpNode.h"
#include "game/Entities/Space/Planet.h"

#include <algorithm>

namespace
{
constexpr float MARGIN_SHARE = 0.25f;
/// A system of one planet beside its sun still lets the overview look a little around them.
constexpr float MIN_MARGIN = 2000;

template <class T> void IncludeShown(box3& box)
{
    for (const T& entity : AllProducts<T>())
        if (StarmapView::IsAliveInShownSystem(entity))
            box.Include(entity.GetPosition());
}
} // namespace

tVec3<float> StarmapView::KeepWithinShownSystem(const tVec3<float>& point)
{
    box3 box = box3::Empty();
    IncludeShown<cSun>(box);
    IncludeShown<cPlanet>(box);
    IncludeShown<cJumpNode>(box);
    if (box.min.x > box.max.x)
        return point;
    const tVec3<float> size = box.Size();
    const float margin = std::max(MARGIN_SHARE * std::max(size.x, size.y), MIN_MARGIN);
    const tVec3<float> widen{margin, margin, margin};
    return Vec3Maximum(Vec3Minimum(point, box.max + widen), box.min - widen);
}
