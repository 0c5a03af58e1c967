#include "game/Effects/SubEffect.h"

#include "COMMON/Math/Scalar.h"
#include "COMMON/Scene/Meshes/3dObject.h"
#include "COMMON/Scene/Scene.h"
#include "COMMON/System/Random.h"
#include "game/Effects/Drawing/WireShapes.h"
#include "game/Effects/EffectServer.h"
#include "game/Effects/EffectSystem.h"

#include <algorithm>

namespace
{
constexpr argb OUTER_RANGE_COLOR{255, 128, 128, 128};

/// The place, in a list of `count`, of a kind's input.
int MapIndex(const Effect::cVarArrayInt& offsets, int index, int count)
{
    const int mapped = offsets.m_Elements.IsValidIndex(index) ? offsets.m_Elements[index] : index;
    return std::min(std::max(mapped, 0), count - 1);
}

template <class T> T GetInput(const tArray<T>& list, const Effect::cVarArrayInt& offsets, int index, T ifEmpty = {})
{
    return list.IsEmpty() ? ifEmpty : list[MapIndex(offsets, index, list.GetCount())];
}

/// Every list of triangles of the finest level is as likely as any other, whatever its size.
std::optional<tTriangle<float>> PickTriangle(const cBase3dObject& mesh)
{
    const std::span<const cFaceSection> sections = mesh.GetLevelSections(0);
    const auto isList = [](const cFaceSection& section) { return section.m_PrimitiveType == ePrimitive::TriangleList; };
    const auto listCount = static_cast<int>(std::ranges::count_if(sections, isList));
    if (listCount == 0)
        return std::nullopt;

    int listsToSkip = Random(EFFECT_RANDOM_CHANNEL, 0, listCount - 1);
    const cFaceSection& list = *std::ranges::find_if(
        sections, [&](const cFaceSection& section) { return isList(section) && listsToSkip-- == 0; });
    if (list.m_TriangleCount == 0)
        return std::nullopt;

    const size_t triangle = Random(EFFECT_RANDOM_CHANNEL, 0, static_cast<int>(list.m_TriangleCount - 1));
    return mesh.GetTriangle(list.m_FirstIndex + 3 * triangle);
}
} // namespace

bool cSubEffect::BeginFrame(float& t) const
{
    return !m_effect.m_hidden && m_Definition.UpdateTime(t, m_effect.GetDuration());
}

std::optional<cEffectView> cSubEffect::GetView() const
{
    cScene* scene = m_effect.GetScene();
    if (!scene || !scene->GetCamera())
        return std::nullopt;
    return cEffectView{*scene, *scene->GetCamera()};
}

float cSubEffect::GetValue(int index) const
{
    return GetInput(m_effect.GetValues(), m_Definition.m_valueOffset, index);
}

tVec3<float> cSubEffect::GetVector(int index) const
{
    return GetInput(m_effect.GetVectors(), m_Definition.m_vectorOffset, index);
}

frgba cSubEffect::GetColor(int index) const
{
    return frgba(GetInput(m_effect.GetColors(), m_Definition.m_colorOffset, index, ArgbWhite));
}

CString cSubEffect::GetString(int index) const
{
    return GetInput(m_effect.GetStrings(), m_Definition.m_strOffset, index);
}

tVec3<float> cSubEffect::GetPosition(int index) const
{
    return m_effect.GetPositionAt(MapIndex(m_Definition.m_posOffset, index, m_effect.GetPositionCount()));
}

std::optional<tVec3<float>> cSubEffect::GetOrigin() const
{
    return m_effect.GetPositionCount() > 0 ? GetPosition(0) : m_effect.GetAttachPosition();
}

cSurfacePoint cSubEffect::GetRandomSurfacePoint() const
{
    const auto* object = KindCast<c3dObject>(m_effect.GetAttachNode());
    const auto triangle = object && object->GetBase() ? PickTriangle(*object->GetBase()) : std::nullopt;
    if (!triangle)
        return {};

    const auto& [p0, p1, p2] = *triangle;
    const tVec3<float> onFirstEdge = Lerp(p0, p1, RandomFraction());
    const tVec3<float> onSecondEdge = Lerp(p1, p2, RandomFraction());
    return {Lerp(onFirstEdge, onSecondEdge, RandomFraction()), Cross(p2 - p1, p0 - p1).Normalized()};
}

void cSubEffect::DrawRanges(float innerRadius, float outerRadius) const
{
    // A sub-effect stays selected when the editor closes, and the servers' marks go off then.
    if (!m_Definition.m_selected || !m_effect.GetServer().GetDebugDisplay())
        return;

    const auto view = GetView();
    const c3dNode* node = m_effect.GetAttachNode();
    if (!view || !node)
        return;

    const mat4x4& axes = node->GetWorldMatrix();
    const mat4x4 space =
        mat4x4::FromAxes(axes.Row(0).Normalized(), axes.Row(1).Normalized(), axes.Row(2).Normalized(), *GetOrigin());
    DrawWireEllipsoid(view->m_Camera, space, Vec3One * innerRadius, ArgbWhite);
    DrawWireEllipsoid(view->m_Camera, space, Vec3One * outerRadius, OUTER_RANGE_COLOR);
}
