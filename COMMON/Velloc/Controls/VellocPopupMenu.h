#pragma once

#include "COMMON/Velloc/Controls/Shared/LetteredControl.h"
#include "COMMON/Velloc/Controls/Shared/RowValue.h"

#include <array>

class c3dNode;

/// A column of items that opens at the mouse, on a right click in the control's area or by Open. While it is open it
/// takes all mouse input and the focus, and hot keys are off.
///
/// A handler of EventMenuClosed finds the choice in m_Selected. It may refill or hide the menu, or open another.
class cVellocPopupMenu : public cVellocLetteredControl
{
    DECLARE_KIND(cVellocPopupMenu, cVellocLetteredControl);

    static constexpr int NO_ITEM = -1;

    struct cItem
    {
        CString m_Text; ///< Translated when it is drawn, to the right of any image.
        tRef<cImage3d> m_pImage;
        cVellocRowValue m_Value;
        bool m_Disabled = false; ///< It cannot be highlighted, and so not be chosen.
    };

    cVellocPopupMenu(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocPopupMenu() override;

    void AddItem(const CString& text, bool disabled = false, cVellocRowValue value = {});
    void AddItem(cItem item);
    void Clear();

    int GetItemCount() const { return static_cast<int>(m_Items.size()); }
    /// Only the first `count` items are shown and can be chosen; 0 offers them all.
    void SetOfferedCount(int count);
    /// The items shown: every item, or as many as the offered count allows.
    int GetOfferedCount() const;

    // An item that does not exist has an empty text and the value 0, and cannot be given another.
    CString GetItemText(int index) const;
    cVellocRowValue GetItemValue(int index) const;
    bool SetItemValue(int index, cVellocRowValue value);
    /// A disabled item is drawn but cannot be chosen.
    void SetItemDisabled(int index, bool disabled);

    /// With its top left corner there, or as much further left and up as it takes to fit on the screen.
    void Open(float x, float y);

    /// Leaves the focus and m_Selected as they are.
    void Close();
    bool IsOpen() const { return m_IsOpen; }

    /// What the items cover.
    cVellocRect GetMenuRect();

    void Hide() override;
    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;
    /// The open menu's panel and items alone, for a screen that prints over its controls once they are drawn.
    void DrawOpenMenu();
    void UpdateHitArea() override;
    /// Once it is open, its tip says what the choice is for beside the items, wherever it stands, not over them.
    std::optional<cVellocRect> GetToolTipClearance(eToolTipPlace place) const override;

    int m_Selected = NO_ITEM; ///< The highlighted item.

private:
    bool HasItem(int index) const { return index >= 0 && index < GetItemCount(); }
    void ReadItems(const cIASection& block);

    int GetItemWidth(const cItem& item) const;
    int GetItemHeight(const cItem& item) const;
    int GetItemsHeight() const;
    void MeasureWidth();
    void KeepOnScreen();

    void DrawPanel(const cVellocRect& rect) const;
    void DrawItems(const cVellocRect& rect) const;

    // Input, in VellocPopupMenuInput.cpp.
    void OnFocusGained();
    void OnFocusLost();
    void OnButtonPressed(const cVellocUserInput& input);
    void OnEscape();
    bool IsOverItems(const cVellocUserInput& input);
    int FindItemAt(const cVellocUserInput& input);
    void ReportChoice();
    void MarkClosed();
    void ReleaseCapture();
    void ReleaseFocus();
    void PlaceBackgroundNode();

    std::vector<cItem> m_Items;
    int m_OfferedLimit = 0; ///< 0: every item.
    tVec2<float> m_Position;
    float m_Width;
    bool m_AutoWidth;
    bool m_WidthMeasured = false;
    bool m_LeftButtonWorks; ///< Any button opens it.
    bool m_IsOpen = false;
    bool m_IsReporting = false; ///< The handlers of EventMenuClosed are running.

    bool m_DrawBackground;
    std::array<tRef<cImage3d>, 4> m_pBorderImages;
    tRef<cImage3d> m_pBackground;
    tVec2<float> m_BackgroundPos;
    c3dNode* m_pBackgroundNode = nullptr; ///< Of the screen's model. It follows the menu's corner.
};
