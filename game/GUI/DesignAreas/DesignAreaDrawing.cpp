// The drawing of cDesignArea: each kind of animation is a set of keyed tracks over its progress, whose keys are
// places of the area's rectangle, alphas, offsets or scales, formed anew at each draw so that a moved area is followed.

#include "COMMON/Math/Curves/Spline.h"
#include "COMMON/Scene/Models/Model.h"
#include "game/GUI/DesignAreas/DesignArea.h"
#include "game/GUI/GuiHelper.h"

#include <algorithm>

namespace
{
using cPoint = tVec2<float>;

/// How far lines start outside the corners.
constexpr int REACH = 50;

/// Sums of the rectangle's numbers are formed whole, and only then made floats.
cPoint Whole(int x, int y)
{
    return {static_cast<float>(x), static_cast<float>(y)};
}

template <class T> T Track(std::initializer_list<std::pair<float, T>> keys, float time)
{
    tSpline<T> spline;
    for (const auto& [key, value] : keys)
        spline.AddKey({key, value});
    T value{};
    spline.Evaluate(time, value);
    return value;
}

int Clamped(float alpha)
{
    return static_cast<int>(std::clamp(alpha, 0.0f, 255.0f));
}

void Line(cPoint from, cPoint to, argb color)
{
    cGuiHelper::DrawLine(from.x, from.y, to.x, to.y, color, color);
}

void GlowLine(cPoint from, cPoint to, argb end, argb middle)
{
    cDesignArea::DrawGlowLine(from.x, from.y, to.x, to.y, end, middle);
}

void GlowTriangle(cPoint a, cPoint b, cPoint c, argb color)
{
    cDesignArea::DrawGlowTriangle(a.x, a.y, b.x, b.y, c.x, c.y, color);
}

/// The rectangle's corners and the middles of its edges.
struct cFrame
{
    explicit cFrame(const cDesignArea& area)
        : x(area.m_X), y(area.m_Y), w(area.m_Width), h(area.m_Height), halfW(w / 2), halfH(h / 2)
    {
    }

    cPoint TL(int dx = 0, int dy = 0) const { return Whole(x + dx, y + dy); }
    cPoint TR(int dx = 0, int dy = 0) const { return Whole(x + w + dx, y + dy); }
    cPoint BR(int dx = 0, int dy = 0) const { return Whole(x + w + dx, y + h + dy); }
    cPoint BL(int dx = 0, int dy = 0) const { return Whole(x + dx, y + h + dy); }
    cPoint TM() const { return Whole(x + halfW, y); }
    cPoint RM() const { return Whole(x + w, y + halfH); }
    cPoint BM() const { return Whole(x + halfW, y + h); }
    cPoint LM() const { return Whole(x, y + halfH); }

    int x, y, w, h;
    int halfW, halfH; ///< Truncated.
};

struct cEdge
{
    cPoint m_Start;
    cPoint m_End;
};
} // namespace

void cDesignArea::Draw()
{
    using enum cDesignAreaAnimation::eKind;
    using cDrawer = void (cDesignArea::*)(const cDesignAreaAnimation&) const;
    static constexpr std::pair<int32_t, cDrawer> DRAWERS[] = {
        {EDGES_IN, &cDesignArea::DrawEdgesIn},    {EDGES_OUT, &cDesignArea::DrawEdgesOut},
        {CROSSHAIR, &cDesignArea::DrawCrosshair}, {BRACKETS, &cDesignArea::DrawBrackets},
        {GLOW_PAIR, &cDesignArea::DrawGlowPair},  {SLOW_GLOW_PAIR, &cDesignArea::DrawSlowGlowPair},
        {TRIANGLES, &cDesignArea::DrawTriangles}, {SCAN_LINES, &cDesignArea::DrawScanLines},
    };
    if (!m_Active)
        return;
    for (const cDesignAreaAnimation& animation : m_Animations)
    {
        const auto drawer = std::ranges::find(DRAWERS, animation.m_Kind, &std::pair<int32_t, cDrawer>::first);
        if (drawer != std::end(DRAWERS))
            (this->*drawer->second)(animation);
    }
}

tVec2<float> cDesignArea::BorderPoint(float p) const
{
    const float x = static_cast<float>(m_X);
    const float y = static_cast<float>(m_Y);
    const float w = static_cast<float>(m_Width);
    const float h = static_cast<float>(m_Height);
    if (p <= 25)
        return {x + w * p / 25, y};
    if (p <= 50)
        return {x + w, y + h * (p - 25) / 25};
    if (p <= 75)
        return {x + w - w * (p - 50) / 25, y + h};
    return {x, y + h - h * (p - 75) / 25};
}

void cDesignArea::DrawGlowLine(float x1, float y1, float x2, float y2, argb end, argb middle)
{
    const float middleX = (x1 + x2) / 2;
    const float middleY = (y1 + y2) / 2;
    cGuiHelper::DrawLine(x1, y1, middleX, middleY, end, middle);
    cGuiHelper::DrawLine(middleX, middleY, x2, y2, middle, end);
}

void cDesignArea::DrawGlowTriangle(float x1, float y1, float x2, float y2, float x3, float y3, argb color)
{
    const argb clear = color.WithAlpha(0);
    DrawGlowLine(x1, y1, x2, y2, clear, color);
    DrawGlowLine(x2, y2, x3, y3, clear, color);
    DrawGlowLine(x3, y3, x1, y1, clear, color);
}

// The top edge arrives first and the left one last; all hold, and fly out again.
void cDesignArea::DrawEdgesIn(const cDesignAreaAnimation& animation) const
{
    const cFrame f(*this);
    const float t = animation.m_Progress;
    const auto edge = [&](cPoint from, cPoint fromOut, cPoint to, cPoint toOut, float arrive, float leave) {
        return cEdge{Track<cPoint>({{0, fromOut}, {arrive, from}, {leave, from}, {100, fromOut}}, t),
                     Track<cPoint>({{0, toOut}, {arrive, to}, {leave, to}, {100, toOut}}, t)};
    };
    const cEdge edges[] = {
        edge(f.TL(), f.TL(-REACH, -REACH), f.TR(), f.TR(REACH, -REACH), 10, 50),
        edge(f.TR(), f.TR(REACH, -REACH), f.BR(), f.BR(REACH, REACH), 20, 60),
        edge(f.BR(), f.BR(REACH, REACH), f.BL(), f.BL(-REACH, REACH), 30, 70),
        edge(f.BL(), f.BL(-REACH, REACH), f.TL(), f.TL(-REACH, -REACH), 40, 80),
    };
    const argb color(Clamped(Track<float>({{0, 0}, {50, 255}, {100, 0}}, t)), 100, 100, 255);
    for (const cEdge& e : edges)
        Line(e.m_Start, e.m_End, color);
}

void cDesignArea::DrawEdgesOut(const cDesignAreaAnimation& animation) const
{
    const cFrame f(*this);
    const float t = animation.m_Progress;
    const auto edge = [&](cPoint from, cPoint fromOut, cPoint to, cPoint toOut) {
        return cEdge{Track<cPoint>({{0, from}, {100, fromOut}}, t), Track<cPoint>({{0, to}, {100, toOut}}, t)};
    };
    const cEdge edges[] = {
        edge(f.TL(), f.TL(-REACH, -REACH), f.TR(), f.TR(REACH, -REACH)),
        edge(f.TR(), f.TR(REACH, -REACH), f.BR(), f.BR(REACH, REACH)),
        edge(f.BR(), f.BR(REACH, REACH), f.BL(), f.BL(-REACH, REACH)),
        edge(f.BL(), f.BL(-REACH, REACH), f.TL(), f.TL(-REACH, -REACH)),
    };
    const int alpha = Clamped(Track<float>({{0, 255}, {100, 0}}, t));
    for (const cEdge& e : edges)
        GlowLine(e.m_Start, e.m_End, argb(0, 200, 200, 255), argb(alpha, 200, 200, 255));
}

// A point runs once round the border, with a crosshair through it across the whole screen.
void cDesignArea::DrawCrosshair(const cDesignAreaAnimation& animation) const
{
    const float t = animation.m_Progress;
    const cPoint p = BorderPoint(t);
    const argb color(Clamped(Track<float>({{0, 0}, {10, 255}, {90, 255}, {100, 0}}, t)), 100, 100, 255);
    Line(p + cPoint{-800, 0}, p + cPoint{800, 0}, color);
    Line(p + cPoint{0, -600}, p + cPoint{0, 600}, color);
    Line(p + cPoint{-5, -5}, p + cPoint{5, -5}, color);
    Line(p + cPoint{5, -5}, p + cPoint{5, 5}, color);
    Line(p + cPoint{5, 5}, p + cPoint{-5, 5}, color);
    Line(p + cPoint{-5, 5}, p + cPoint{-5, -5}, color);
}

// Brackets come in from outside the corners and then blink three times.
void cDesignArea::DrawBrackets(const cDesignAreaAnimation& animation) const
{
    const cFrame f(*this);
    const float t = animation.m_Progress;
    const int alpha =
        static_cast<int>(Track<float>({{0, 0}, {70, 100}, {75, 0}, {80, 100}, {85, 0}, {90, 100}, {100, 0}}, t));
    const argb near(alpha, 255, 255, 255);
    const argb far(0, 255, 255, 255);
    const auto corner = [&](cPoint at, cPoint out, cPoint first, cPoint second) {
        const cPoint q = Track<cPoint>({{0, out}, {70, at}, {100, at}}, t);
        cGuiHelper::DrawLine(q.x, q.y, q.x + first.x, q.y + first.y, near, far);
        cGuiHelper::DrawLine(q.x, q.y, q.x + second.x, q.y + second.y, near, far);
    };
    corner(f.TL(), f.TL(-REACH, -REACH), {0, -20}, {-20, 0});
    corner(f.TR(), f.TR(REACH, -REACH), {0, -20}, {20, 0});
    corner(f.BR(), f.BR(REACH, REACH), {20, 0}, {0, 20});
    corner(f.BL(), f.BL(-REACH, REACH), {0, 20}, {-20, 0});
}

void cDesignArea::PlaceGlow(cModel& model, tVec2<float> at, const tVec3<float>& scale, float degrees) const
{
    model.SetPosition(ScreenToScene(at.x, at.y));
    model.SetHidden(false);
    model.SetScale(scale);
    cGuiHelper::RotateModel(model, Vec3UnitY, degrees);
}

// Two glows run once round the border, trading size as they flicker, and spin against each other.
void cDesignArea::DrawGlowPair(const cDesignAreaAnimation& animation) const
{
    if (!animation.m_GlowA || !animation.m_GlowB)
        return;
    const float t = animation.m_Progress;
    const float s = Track<float>({{0, 0},
                                  {10, 1},
                                  {20, 0.5f},
                                  {30, 1},
                                  {40, 0.2f},
                                  {50, 1},
                                  {60, 0.1f},
                                  {70, 1},
                                  {80, 0.5f},
                                  {90, 0.8f},
                                  {100, 0}},
                                 t);
    const cPoint at = BorderPoint(t);
    PlaceGlow(*animation.m_GlowA, at, {6 * s, 6 * s, 12 * s}, 1);
    PlaceGlow(*animation.m_GlowB, at, {6 * (1 - s), 6 * (1 - s), 12 * (1 - s)}, -1);
}

// Two glows appear at a chosen place of the border and creep a tenth of the way round while they swell and shrink.
void cDesignArea::DrawSlowGlowPair(const cDesignAreaAnimation& animation) const
{
    if (!animation.m_GlowA || !animation.m_GlowB)
        return;
    const float t = animation.m_Progress;
    float p = static_cast<float>(animation.m_Random) + t / 10;
    if (p > 100)
        p -= 100;
    const float s = Track<float>({{0, 0}, {20, 1}, {70, 1}, {100, 0}}, t);
    const cPoint at = BorderPoint(p);
    PlaceGlow(*animation.m_GlowA, at, {4 * s, 4 * s, 8 * s}, 1);
    PlaceGlow(*animation.m_GlowB, at, {4 * s, 4 * s, 8 * s}, -1);
}

// A glowing triangle stands out of each edge, and the four drift outwards as they fade in and out.
void cDesignArea::DrawTriangles(const cDesignAreaAnimation& animation) const
{
    const cFrame f(*this);
    const float t = animation.m_Progress;
    const float o = Track<float>({{0, 0}, {100, 30}}, t);
    const argb color(Clamped(Track<float>({{0, 0}, {10, 255}, {60, 255}, {100, 0}}, t)), 64, 140, 185);
    const float halfW = static_cast<float>(f.halfW);
    const float halfH = static_cast<float>(f.halfH);
    GlowTriangle(f.TL() + cPoint{0, -o}, f.TR() + cPoint{0, -o}, f.TM() + cPoint{0, -halfH - o}, color);
    GlowTriangle(f.TR() + cPoint{o, 0}, f.BR() + cPoint{o, 0}, f.RM() + cPoint{halfW + o, 0}, color);
    GlowTriangle(f.BR() + cPoint{0, o}, f.BL() + cPoint{0, o}, f.BM() + cPoint{0, halfH + o}, color);
    GlowTriangle(f.BL() + cPoint{-o, 0}, f.TL() + cPoint{-o, 0}, f.LM() + cPoint{-halfW - o, 0}, color);
}

// Ten lines two units apart sweep from the top edge to the bottom, brightest in the middle of the bundle and sweep.
void cDesignArea::DrawScanLines(const cDesignAreaAnimation& animation) const
{
    const cFrame f(*this);
    const float t = animation.m_Progress;
    const auto alphaAt = [](float time) { return Track<float>({{0, 0}, {50, 255}, {100, 0}}, time); };
    const cPoint left = Track<cPoint>({{0, f.TL()}, {100, f.BL()}}, t);
    const cPoint right = Track<cPoint>({{0, f.TR()}, {100, f.BR()}}, t);
    const int sweep = Clamped(alphaAt(t));
    for (int i = 0; i < 10 && t - static_cast<float>(i) > 0; ++i)
    {
        const int alpha = static_cast<int>(static_cast<float>(sweep) * alphaAt(10.0f * static_cast<float>(i)) / 255);
        const float rise = 2.0f * static_cast<float>(i);
        GlowLine({left.x, left.y - rise}, {right.x, right.y - rise}, argb(0, 100, 100, 255),
                 argb(alpha, 100, 100, 255));
    }
}
