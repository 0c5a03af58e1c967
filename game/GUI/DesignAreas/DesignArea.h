#pragma once

#include "COMMON/Math/Argb.h"
#include "COMMON/Math/Vec2.h"
#include "COMMON/Math/Vec3.h"
#include "COMMON/Nomfc/CString.h"

#include <array>
#include <memory>
#include <vector>

class cModel;
class cVellocScreen;

/// What starts an animation of a design area, and which one.
struct cDesignAreaTrigger
{
    /// The numbers stand in the screens that build areas.
    enum eEvent : int32_t
    {
        EVENT_ENTERED = 0,
        EVENT_LEFT = 1,
        EVENT_LEFT_CLICK = 2,
        EVENT_RIGHT_CLICK = 3,
        EVENT_ANY_CLICK = 4,
        EVENT_RARE_CHANCE = 5, ///< One update in a thousand.
        EVENT_CHANCE = 6,      ///< One update in four hundred.
        EVENT_EACH_SECOND = 7,
        EVENT_EVEN_SECOND = 8,
        EVENT_FIFTH_SECOND = 9,
        EVENT_COUNT = 10
    };

    int32_t m_Event = EVENT_ENTERED;
    int32_t m_Animation = 0; ///< A cDesignAreaAnimation kind.
    float m_Speed = 1;       ///< Progress added at each update.
};

/// One running decoration.
struct cDesignAreaAnimation
{
    enum eKind : int32_t
    {
        EDGES_IN = 1,
        EDGES_OUT = 2,
        CROSSHAIR = 3,
        BRACKETS = 4,
        GLOW_PAIR = 5,
        SLOW_GLOW_PAIR = 6,
        TRIANGLES = 7,
        SCAN_LINES = 8
    };
    static constexpr float END = 100;

    bool HasGlowModels() const { return m_Kind == GLOW_PAIR || m_Kind == SLOW_GLOW_PAIR; }

    int32_t m_Kind = 0;   ///< Others than the eight run their time and draw nothing.
    int32_t m_Random = 0; ///< 0 to 99: where a slow glow pair appears.
    float m_Speed = 1;
    float m_Progress = 0;            ///< From 0 to END.
    std::unique_ptr<cModel> m_GlowA; ///< Of a glow pair only, and then only if the model could be loaded.
    std::unique_ptr<cModel> m_GlowB;
};

/// A rectangle of the virtual screen over which short animations play: lines that close in on its edges or fly off,
/// a crosshair that runs round it, corner brackets, triangles, scan lines, and two glowing models that travel along
/// its border in the scene of its screen. The mouse and chance start them, through the area's triggers.
class cDesignArea
{
public:
    /// The glow pair's model.
    static constexpr const char* GLOW_MODEL = "gfx/interface/designareas/glow.bmod";

    cDesignArea();
    ~cDesignArea();

    cDesignArea(const cDesignArea&) = delete;
    cDesignArea& operator=(const cDesignArea&) = delete;

    /// Sixty times a second: reads the mouse and the clock into events, advances the animations, and starts one for a
    /// trigger whose event fired. An inactive area stands still.
    void Update();

    /// Once a frame, inside a screen's drawing. Nothing while the area is inactive.
    void Draw();

    /// While the areas are suspended, so that no glow stays behind.
    void HideModels();

    /// The point of the owner's scene under a point of the virtual screen, on the plane y = 1400.
    tVec3<float> ScreenToScene(float x, float y) const;

    /// A line brightest in its middle, and a triangle of three of them.
    static void DrawGlowLine(float x1, float y1, float x2, float y2, argb end, argb middle);
    static void DrawGlowTriangle(float x1, float y1, float x2, float y2, float x3, float y3, argb color);

    /// The point of the border at p from 0 to 100, clockwise from the top left corner, a quarter to each edge.
    tVec2<float> BorderPoint(float p) const;

    cVellocScreen* m_Owner = nullptr; ///< Whose scene takes the glow models; not owned.
    CString m_Name;                   ///< Compared exactly.
    int32_t m_X = 0;
    int32_t m_Y = 0;
    int32_t m_Width = 0;
    int32_t m_Height = 0;

    bool m_Inside = false;
    bool m_WasInside = false;
    bool m_Entered = false;
    bool m_Left = false;
    bool m_LeftClick = false;
    bool m_RightClick = false;
    bool m_AnyClick = false;
    bool m_LeftWasDown = false;
    bool m_RightWasDown = false;
    int32_t m_Seconds = 0; ///< Second boundaries passed since the area was made.
    int32_t m_Updates = 0; ///< Since the last of them, 0 to 60.
    bool m_Active = true;

    std::vector<cDesignAreaTrigger> m_Triggers;
    std::vector<cDesignAreaAnimation> m_Animations;

private:
    /// Which events fired at this update, by cDesignAreaTrigger::eEvent.
    using cFired = std::array<bool, cDesignAreaTrigger::EVENT_COUNT>;

    cFired ReadEvents();
    void Advance();
    void StartAnimation(const cFired& fired);
    void LoadGlowModels(cDesignAreaAnimation& animation) const;

    // One for each kind of animation, in the drawing's source.
    void DrawEdgesIn(const cDesignAreaAnimation& animation) const;
    void DrawEdgesOut(const cDesignAreaAnimation& animation) const;
    void DrawCrosshair(const cDesignAreaAnimation& animation) const;
    void DrawBrackets(const cDesignAreaAnimation& animation) const;
    void DrawGlowPair(const cDesignAreaAnimation& animation) const;
    void DrawSlowGlowPair(const cDesignAreaAnimation& animation) const;
    void DrawTriangles(const cDesignAreaAnimation& animation) const;
    void DrawScanLines(const cDesignAreaAnimation& animation) const;
    void PlaceGlow(cModel& model, tVec2<float> at, const tVec3<float>& scale, float degrees) const;
};
