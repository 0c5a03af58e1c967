#pragma once

#include "COMMON/Datatypes/Ref.h"
#include "COMMON/Datatypes/Singleton.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Overlay/MouseState.h"

#include <vector>

class cImage3d;

/// The cursor that the game draws itself, in one of several named shapes. Its position is MouseState's.
class cMouse : public tSingleton<cMouse>
{
public:
    cMouse();
    ~cMouse();

    /// Needs the device. The first shape becomes current. Throws a cException that names a missing or damaged file.
    void LoadCursors(const CString& fileName = "inf/mouse.inf");

    void Draw() const;

    /// These move the system's pointer too. The first takes pixels.
    void SetPosition(int x, int y);
    void SetVirtualPosition(int x, int y);

    void Show() { m_Hidden = false; }
    void Hide() { m_Hidden = true; }
    bool IsHidden() const { return m_Hidden; }

    /// Freezing keeps the present virtual position for picking. The cursor itself moves on.
    void SetFrozen(bool frozen);
    bool IsFrozen() const { return m_Frozen; }
    const tVec2<int>& GetFrozenPosition() const { return m_FrozenPosition; }

    /// A name that no shape has, to the letter, changes nothing.
    void SetCursor(std::string_view name);

    /// Of the current shape, in its picture's pixels. Empty and zero without one.
    const CString& GetCursorName() const;
    tVec2<float> GetCursorSize() const;
    tVec2<float> GetHotSpot() const;

    /// Whether a pixel of the cursor, and of the tool tips beside it, is a virtual unit or one of the back buffer.
    bool Scales() const { return m_Scales; }

    /// The virtual size of one such pixel.
    tVec2<float> GetPixelSize() const;

    /// Tells whether the window is active. In full screen, the pointer is then kept inside it.
    void Activate(bool active);

    /// Tells whether the system's pointer is over the window. A pointer that has left it stays where it was last seen.
    void SetPointerInWindow(bool inside) { m_PointerInWindow = inside; }

    /// All are false while the cursor is hidden, the window inactive or the pointer off the window.
    bool IsAtLeftEdge() const;
    bool IsAtRightEdge() const;
    bool IsAtTopEdge() const;
    bool IsAtBottomEdge() const;

private:
    struct cShape
    {
        CString m_Name;
        tRef<cImage3d> m_Image;
        tVec2<float> m_HotSpot;
    };

    bool CanTouchEdges() const { return m_WindowActive && m_PointerInWindow && !m_Hidden; }

    std::vector<cShape> m_Shapes;
    const cShape* m_Current = nullptr;
    tVec2<int> m_FrozenPosition;
    bool m_Scales = true;
    bool m_Hidden = false;
    bool m_Frozen = false;
    bool m_WindowActive = true;
    bool m_PointerInWindow = true;
};
