#pragma once

#include "COMMON/Datatypes/Callback.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/System/Root.h"

class cBackgroundSphere;
class cSpaceEntity;
class cVellocControl;

/// Lets the player pick a point in the space of the shown solar system: first on the horizontal plane through the
/// selected ships, then, on request, its height. While it runs it draws a fading grid, marker lines and circles,
/// snaps to a ship, group or planet under the cursor and dims the sky. The right button confirms and calls back the
/// order that started it; the left button cancels. Positions are kept in double precision.
class c3dPosSelector : public cRoot, public tSingleton<c3dPosSelector>
{
public:
    using cConfirm = tCallback<void()>;

    /// Reads the grid from inf/program.inf and binds the star map's control "PosSelectorButton".
    c3dPosSelector();
    ~c3dPosSelector() override;

    void Start(const tVec3<double>& origin, cConfirm onConfirm);
    /// Ends choosing without calling back.
    void Stop();
    void ToggleHeightMode() { m_HeightMode = !m_HeightMode; }

    /// The snapped entity's centre, or the point on the plane at the chosen height.
    tVec3<double> GetPosition() const;

    /// Once a frame, from the star map's drawing, whether a point is being chosen or not.
    void Update();
    /// 30 times a second.
    void RefreshFade();
    /// 60 times a second.
    void RefreshPulse();

    bool IsActive() const { return m_Active; }

    tVec3<double> m_Origin{0, 0, 0}; ///< Its z is the height of the grid plane.
    double m_Height = 0;
    tVec2<double> m_PlanePos{0, 0};
    tVec2<double> m_GridSize{0, 0}; ///< Only the first component counts: the grid's width.
    float m_GridRes = 1;            ///< The wanted distance between grid lines.
    int32_t m_SavedCursorX = -1;
    int32_t m_SavedCursorY = -1;
    bool m_WarpPending = false;
    cBackgroundSphere* m_BackgroundSphere = nullptr; ///< The sky of the shown solar system.
    cSpaceEntity* m_SnapTarget = nullptr;
    cConfirm m_OnConfirm;
    int32_t m_DashStep = 0;
    int32_t m_DashCount = 20; ///< A dashed line has m_DashCount - 5 segments.
    int32_t m_DashTick = 0;
    float m_PulsePhase = 1;
    float m_Pulse = 0;
    bool m_HeightMode = false;
    float m_Fade = 0; ///< Strength of the grid and of the dimming of the sky.
    bool m_Active = false;

private:
    void ReadSettings();
    void BindButton();
    cVellocControl* Button() const;

    /// A left press calls the choice off, and says so.
    void OnLeftPressed();
    void OnRightHeld();
    void OnRightPressed();
    void OnRightReleased();
    void OnIgnoredInput() {}

    void ChooseOnPlane();
    void ChooseHeight();
    void WarpCursorTo(const tVec3<double>& point) const;
    void DrawEntityMarkers();
    void DrawTargetMarker();
    void DrawDashedLine(const tVec3<double>& from, const tVec3<double>& to) const;
    void DrawGrid() const;
    /// The shown system's sky darkens with the fade; every other sky is kept at its own colours.
    void TintSkies();
};
