#include "COMMON/Velloc/Controls/VellocPopupMenu.h"

#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Graphics/Images/Image3d.h"
#include "COMMON/Math/InfItemReaders.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Scene/Models/Model.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/ScreenDrawing.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

namespace
{
constexpr int DEFAULT_WIDTH = 100;
constexpr int MIN_AUTO_WIDTH = 10;
constexpr float AUTO_WIDTH_SCREEN_MARGIN = 10;

constexpr argb HIGHLIGHT_COLOR(255, 255, 255, 0);
/// Opaque: a menu opens over texts and over the choice that it is to replace, which must not show through it.
constexpr argb PANEL_COLOR(255, 16, 32, 64);
constexpr tVec2<float> PANEL_MARGIN{5, 5};

struct cCorner
{
    const char* m_FileName;
    tVec2<float> m_Side; ///< 0 for left and top, 1 for right and bottom.
    tVec2<float> m_Offset;
};

constexpr cCorner CORNERS[] = {{"gfx/velloc/popup/szelbal.tga", {0, 0}, {-10, -10}},
                               {"gfx/velloc/popup/szeljobb.tga", {1, 0}, {-29, -10}},
                               {"gfx/velloc/popup/szelalsojobb.tga", {1, 1}, {-29, -14}},
                               {"gfx/velloc/popup/szelalsobal.tga", {0, 1}, {-10, -14}}};

void DrawAtWholeUnits(const tRef<cImage3d>& image, tVec2<float> position)
{
    if (image)
        image->Draw(std::trunc(position.x), std::trunc(position.y));
}

int GetImageWidth(const cVellocPopupMenu::cItem& item)
{
    return item.m_pImage ? item.m_pImage->GetWidth() : 0;
}
} // namespace

cVellocPopupMenu::cVellocPopupMenu(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocLetteredControl(block, screen, index),
      m_Width(block.GetInt("Width", DEFAULT_WIDTH)),
      m_AutoWidth(block.GetBool("AutoWidth")),
      m_LeftButtonWorks(block.GetBool("LeftButtonWorks")),
      m_DrawBackground(block.GetBool("DrawBackground")),
      m_pBackground(LoadInterfaceImage(block.GetString("Background"))),
      m_BackgroundPos(ReadVec2(block, "BackgroundPos"))
{
    const CString nodeName = block.GetString("BackgroundObject");
    if (!nodeName.IsEmpty() && screen.GetModel())
        m_pBackgroundNode = KindCast<c3dNode>(screen.GetModel()->FindNode(nodeName));

    if (block.GetBool("DrawBorder"))
    {
        m_DrawBackground = true;
        for (size_t corner = 0; corner < m_pBorderImages.size(); ++corner)
            m_pBorderImages[corner] = LoadInterfaceImage(CORNERS[corner].m_FileName);
    }

    ReadItems(block);
    LoadTrack(block, "OnOpenTrack");
    LoadTrack(block, "OnCloseTrack");
    AddSound(block, "OnOpenSound");
}

cVellocPopupMenu::~cVellocPopupMenu() = default;

void cVellocPopupMenu::ReadItems(const cIASection& block)
{
    for (const cIAItem& item : block.GetItems())
    {
        if (item.GetName() == "Text")
            AddItem(item.GetString());
        else if (item.GetName() == "Image")
            AddItem(cItem{.m_pImage = LoadInterfaceImage(item.GetString())});
    }
}

void cVellocPopupMenu::AddItem(const CString& text, bool disabled, cVellocRowValue value)
{
    AddItem(cItem{.m_Text = text, .m_Value = value, .m_Disabled = disabled});
}

void cVellocPopupMenu::AddItem(cItem item)
{
    m_Items.push_back(std::move(item));
    m_WidthMeasured = false;
}

void cVellocPopupMenu::Clear()
{
    m_Items.clear();
    m_WidthMeasured = false;
}

CString cVellocPopupMenu::GetItemText(int index) const
{
    return HasItem(index) ? m_Items[index].m_Text : CString();
}

cVellocRowValue cVellocPopupMenu::GetItemValue(int index) const
{
    return HasItem(index) ? m_Items[index].m_Value : cVellocRowValue();
}

bool cVellocPopupMenu::SetItemValue(int index, cVellocRowValue value)
{
    if (HasItem(index))
        m_Items[index].m_Value = value;
    return HasItem(index);
}

void cVellocPopupMenu::SetItemDisabled(int index, bool disabled)
{
    if (HasItem(index))
        m_Items[index].m_Disabled = disabled;
}

void cVellocPopupMenu::SetOfferedCount(int count)
{
    m_OfferedLimit = std::max(count, 0);
    m_WidthMeasured = false;
    if (m_Selected >= GetOfferedCount())
        m_Selected = NO_ITEM;
}

int cVellocPopupMenu::GetOfferedCount() const
{
    return m_OfferedLimit > 0 ? std::min(m_OfferedLimit, GetItemCount()) : GetItemCount();
}

int cVellocPopupMenu::GetItemWidth(const cItem& item) const
{
    return FloatToInt(GetImageWidth(item) + GetTextWidth(item.m_Text));
}

int cVellocPopupMenu::GetItemHeight(const cItem& item) const
{
    // The font's height is cut to whole units before an area that does not scale converts it.
    const int textHeight =
        item.m_Text.IsEmpty() ? 0 : FloatToInt(FloatToInt(GetFontHeight()) * m_pArea->GetPixelSize().y);
    return std::max(item.m_pImage ? item.m_pImage->GetHeight() : 0, textHeight);
}

int cVellocPopupMenu::GetItemsHeight() const
{
    int height = 0;
    for (int index = 0; index < GetOfferedCount(); ++index)
        height += GetItemHeight(m_Items[index]);
    return height;
}

void cVellocPopupMenu::MeasureWidth()
{
    if (!m_AutoWidth || std::exchange(m_WidthMeasured, true))
        return;

    int widest = MIN_AUTO_WIDTH;
    for (int index = 0; index < GetOfferedCount(); ++index)
        widest = std::max(widest, GetItemWidth(m_Items[index]));
    m_Width = widest + 1.0f;
}

cVellocRect cVellocPopupMenu::GetMenuRect()
{
    MeasureWidth();
    return {m_Position.x, m_Position.y, m_Width, static_cast<float>(GetItemsHeight())};
}

void cVellocPopupMenu::KeepOnScreen()
{
    const cVellocRect rect = GetMenuRect();
    const float margin = m_AutoWidth ? AUTO_WIDTH_SCREEN_MARGIN : 0;
    m_Position.x = std::min(rect.x, cGfxApi::VirtualWidth - margin - rect.width);
    m_Position.y = std::min(rect.y, cGfxApi::VirtualHeight - margin - rect.height);
}

std::optional<cVellocRect> cVellocPopupMenu::GetToolTipClearance(eToolTipPlace place) const
{
    if (!m_IsOpen)
        return cVellocControl::GetToolTipClearance(place);
    // The panel and its corner pictures reach this far beyond the items.
    constexpr float REACH = 10;
    return cVellocRect{m_Position.x - REACH, m_Position.y - REACH, m_Width + 2 * REACH,
                       static_cast<float>(GetItemsHeight()) + 2 * REACH};
}

void cVellocPopupMenu::UpdateHitArea()
{
    cVellocSpanBuffer& buffer = m_pScreen->m_SpanBuffer;
    m_pArea->AddToSpanBuffer(buffer, m_Index);
    if (m_IsOpen)
    {
        const cVellocRect rect = GetMenuRect();
        buffer.AddRectangle(rect.x, rect.y, rect.width, rect.height, m_Index);
    }
}

void cVellocPopupMenu::Draw()
{
    if (!m_bVisible)
        return;

    cVellocLetteredControl::Draw();
    DrawOpenMenu();
    Fire(EventPostDraw);
}

void cVellocPopupMenu::DrawOpenMenu()
{
    if (!m_bVisible || !m_IsOpen)
        return;
    KeepOnScreen();
    const cVellocRect rect = GetMenuRect();
    DrawPanel(rect);
    DrawItems(rect);
}

void cVellocPopupMenu::DrawPanel(const cVellocRect& rect) const
{
    if (m_DrawBackground)
        DrawScreenRect(m_Position - PANEL_MARGIN, rect.GetSize() + PANEL_MARGIN * 2.0f, PANEL_COLOR);

    for (size_t index = 0; index < m_pBorderImages.size(); ++index)
    {
        const cCorner& corner = CORNERS[index];
        DrawAtWholeUnits(m_pBorderImages[index], m_Position + rect.GetSize() * corner.m_Side + corner.m_Offset);
    }
    DrawAtWholeUnits(m_pBackground, m_Position + m_BackgroundPos);
}

void cVellocPopupMenu::DrawItems(const cVellocRect& rect) const
{
    float y = rect.y;
    for (int index = 0; index < GetOfferedCount(); ++index)
    {
        const cItem& item = m_Items[index];
        const int imageWidth = GetImageWidth(item);
        PreparePrinter(rect.width - imageWidth, index == m_Selected ? HIGHLIGHT_COLOR : m_Color);
        Print(item.m_Text, rect.x + imageWidth, y);
        if (item.m_pImage)
            item.m_pImage->Draw(rect.x, y);
        y += GetItemHeight(item);
    }
    cText::Get().m_Color = m_Color;
}
