#pragma once

#include "COMMON/Graphics/CameraView.h"
#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Box3.h"
#include "COMMON/Math/Sphere3.h"
#include "COMMON/Platform/Gpu/Vertices.h"

#include <span>

class cMaterialPass;
struct cScreenVertex;

/// Lines and shapes that need no model and no material file.
namespace cGfxApi
{
/// These are drawn by the next full EndRender, with the matrices and the pass given now.
void QueueSphere(const sphere3& sphere, const mat4x4& world, const mat4x4& view, const mat4x4& projection,
                 const cMaterialPass* pass);
void QueueBox(const box3& box, const mat4x4& world, const mat4x4& view, const mat4x4& projection,
              const cMaterialPass* pass);
void QueueLine(const tVec3<float>& a, const tVec3<float>& b, const mat4x4& world, const mat4x4& view,
               const mat4x4& projection, const cMaterialPass* pass);

// These draw with whatever transforms and pass are set.

void DrawBox(const box3& box);

/// Corner i has the far x with bit 0 set, the far z with bit 1 and the far y with bit 2.
void DrawBoxLines(std::span<const tVec3<float>, 8> corners);

/// Joins points 0 and 1, 3 and 4, 5 and 7.
void DrawThreeLines(std::span<const tVec3<float>, 8> points);

/// Three great circles.
void DrawWireSphere(const sphere3& sphere, int segments);

/// The circle that faces the camera, around a centre given in view space.
void DrawViewCircle(const sphere3& sphere);

// These apply a pass of their own, and leave it and their transforms set.

void DrawLine3d(const cCameraView& camera, const tVec3<float>& a, const tVec3<float>& b, argb color);

/// In world space, under the view and projection that are set.
void DrawLine(const tVec3<float>& a, const tVec3<float>& b, argb color);

/// A fan of triangles about the first point, in world space, added to what is drawn and not hiding what lies behind.
void DrawAddedFan3d(const cCameraView& camera, std::span<const cColorVertex> fan);

/// In pixels.
void DrawPoint2d(const tVec2<float>& position, argb color);

/// Three corners to a triangle, in pixels.
void DrawTriangles2d(std::span<const cScreenVertex> corners);

/// In virtual units; filled.
void DrawRect2d(const tVec2<float>& position, const tVec2<float>& size, argb color);

/// Makes the caller's normal a unit vector. A circle about the x axis collapses into its centre.
void DrawCircle(const cCameraView& camera, const tVec3<float>& center, tVec3<float>& normal, float radius, argb color);

/// Sets the camera's projection and view, and the world matrix.
void SetCameraTransforms(const cCameraView& camera, const mat4x4& world = IdentityMat4x4);

constexpr int ORBIT_ARC_FIRST = 1;
constexpr int ORBIT_ARC_SECOND = 2; ///< Runs the other way round.

/// Arcs of the orbit that start beside the planet and fade out over `arcLength` radians.
void DrawPlanetOrbit(const cCameraView& camera, const tVec3<float>& center, tVec3<float>& normal, float radius,
                     argb color, const tVec3<float>& planet, float arcLength, float planetSize, int arcs,
                     bool modulateAlpha);

/// The same, for a planet at an angle that keeps `gap` radians free on either side.
void DrawOrbitArcs(const cCameraView& camera, const tVec3<float>& center, tVec3<float>& normal, float radius,
                   argb color, float planetAngle, float arcLength, float gap, int arcs, bool modulateAlpha);

constexpr int OFF_SCREEN_RIGHT = 1; ///< Or behind the camera.
constexpr int OFF_SCREEN_LEFT = 2;
constexpr int OFF_SCREEN_BELOW = 4;
constexpr int OFF_SCREEN_ABOVE = 8;

/// Projects a point of view space to x and y from -1 to 1, y down. The result is 0, or one OFF_SCREEN_
/// code for a point more than a tenth beyond that.
int ProjectToScreen(const cCameraView& camera, const tVec3<float>& point, tVec4& projected);

/// Keeps a turned square for FlushScreenQuads, unless it lies behind the camera. The matrix takes the
/// position to clip space, in whose units the size is.
void AddScreenQuad(const cCameraView& camera, const mat4x4& matrix, const tVec3<float>& position, float size,
                   argb color, float angle, float widthFactor, float heightFactor, float depthOffset);

/// Draws the kept squares from far to near, with whatever pass is set.
void FlushScreenQuads();
} // namespace cGfxApi
