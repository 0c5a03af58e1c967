#pragma once

#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Math/Vec2.h"

struct cMouseButtons
{
    bool m_Left = false;
    bool m_Right = false;
    bool m_Middle = false;
};

/// Where the mouse is and which of its buttons are down. The application fills it in from the window's events.
class cMouseState : public tSingleton<cMouseState>
{
public:
    /// Notes the pointer's pixel. Motion to the pixel that is held already, such as the echo of a move by the program,
    /// changes nothing.
    void SetPixel(int x, int y);

    /// Brings m_Position up to date with the pixel, if that has changed.
    void UpdatePosition();

    /// Sets both positions. The virtual one then reads back exactly as given.
    void SetVirtualPosition(int x, int y);

    /// To (100, 100), with no button down.
    void Reset();

    const tVec2<int>& GetPixel() const { return m_Pixel; }

    /// m_Position without its fractions.
    tVec2<int> GetWholePosition() const;

    tVec2<float> m_Position; ///< On the virtual screen.
    cMouseButtons m_Held;    ///< As the interface has been told.
    cMouseButtons m_Pending; ///< As the window last reported them.

private:
    friend tSingleton;
    cMouseState() = default;

    tVec2<int> m_Pixel;
    bool m_PixelChanged = false;
};

/// The program's mouse state.
inline cMouseState& MouseState()
{
    return cMouseState::Get();
}
