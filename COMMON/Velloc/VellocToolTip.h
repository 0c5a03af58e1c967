#pragma once

#include "COMMON/Math/Vec2.h"
#include "COMMON/Nomfc/CString.h"
#include "COMMON/Overlay/TextStyle.h"

#include <memory>
#include <optional>

class cVellocBorderDrawer;
struct cVellocRect;
class cVellocControl;

/// Where a tool tip stands before it keeps clear of what its control names.
enum eToolTipPlace
{
    TOOLTIP_BESIDE_CURSOR,  ///< right of the cursor, at its height
    TOOLTIP_LEFT_OF_CURSOR, ///< sent there by the right edge: it ends at the cursor, over what the cursor points at
    TOOLTIP_SET_BY_SCREEN,  ///< at a position that its screen chose
};

/// How all tool tips look.
struct cVellocToolTipStyle
{
    argb m_Color = ArgbWhite;
    eTextAlignment m_Alignment = ALIGN_NONE;
    CString m_Font = "sima";
};

/// The framed text that appears beside the cursor when it rests on a control. cVelloc decides when.
class cVellocToolTip
{
public:
    /// Takes its frame from the interface's tool-tip block. An empty text shows nothing.
    cVellocToolTip(CString text, const cVellocControl& control);
    ~cVellocToolTip();

    /// Another text is placed afresh. The same text, as it was set before its translation, changes nothing, not
    /// even the flag.
    void SetText(const CString& text, bool hideWhilePressed = true);

    /// Translated once it has been drawn.
    const CString& GetText() const { return m_Text; }

    /// In pixels. It stands in for the mouse position until the text changes.
    void SetPosition(int x, int y) { m_FixedPosition.emplace(x, y); }

    bool HidesWhilePressed() const { return m_HideWhilePressed; }

    void Draw();

private:
    tVec2<float> GetBasePoint() const;
    tVec2<float> Place(tVec2<float> size, tVec2<float> cursorOffset);
    eToolTipPlace GetPlace() const;

    /// How far the framed box must move down or up so that its frame leaves the area uncovered, a unit apart: below
    /// it, or above it where the window has no room below; not at all where it has room on neither side.
    float KeepFrameClearOf(const cVellocRect& area) const;
    /// How far the framed box must move so that its frame, pictures and all, lies on the screen.
    tVec2<float> KeepFrameOnScreen() const;

    CString m_Source; ///< As it was set.
    CString m_Text;   ///< Translated at the first draw.
    bool m_Translated = false;
    std::unique_ptr<cVellocBorderDrawer> m_Frame;
    const cVellocControl& m_Control;
    std::optional<tVec2<int>> m_FixedPosition;
    bool m_HideWhilePressed = true;

    // Once the box has met an edge it stays on the other side, so that it does not jump to and fro.
    bool m_FlippedLeft = false;
    bool m_FlippedUp = false;
};
