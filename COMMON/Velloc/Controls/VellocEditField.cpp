#include "COMMON/Velloc/Controls/VellocEditField.h"

#include "COMMON/Datatypes/FloatToInt.h"
#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/GameEngine/TimerServer.h"
#include "COMMON/Graphics/Api/Device.h"
#include "COMMON/Overlay/Text.h"
#include "COMMON/Platform/Window/KeyCodes.h"
#include "COMMON/System/InfAnalyzer/IASection.h"
#include "COMMON/Velloc/Controls/InputMethod.h"
#include "COMMON/Velloc/Controls/Shared/ClipScope.h"
#include "COMMON/Velloc/Velloc.h"
#include "COMMON/Velloc/VellocScreen.h"

#include <algorithm>

namespace
{
// In hundredths of a second.
constexpr int BLINK_PERIOD = 66;
constexpr int BLINK_VISIBLE = 44;

/// Between the edge of a field's own frame and its text, in virtual units: the frame's rim and shade take about two
/// pixels, and a text printed from the box's edge stood on them. The caret of a text that has scrolled keeps the
/// margin on the right too; letters beyond it are cut only at the rim, so that a short value fits a narrow field.
constexpr float FRAME_MARGIN = 5;
constexpr float FRAME_RIM = 2;

/// The frame's box less the margin on the left and that much on the right.
cVellocRect WithinFrame(cVellocRect frame, float right)
{
    frame.x += FRAME_MARGIN;
    frame.width = std::max(0.0f, frame.width - FRAME_MARGIN - right);
    return frame;
}

bool IsPayloadByte(char byte)
{
    return (byte & 0x80) != 0;
}

bool StartsWithWideCharacter(std::string_view text)
{
    return DecodeTextCharacter(text).m_Length == WIDE_CHARACTER_LENGTH && IsPayloadByte(text[1]) &&
           IsPayloadByte(text[2]);
}
} // namespace

cVellocEditField::cVellocEditField(const cIASection& block, cVellocScreen& screen, int index)
    : cVellocLetteredControl(block, screen, index),
      m_Text(block.GetString("DefaultText")),
      m_RetainsFocus(block.GetBool("RetainsInputFocus")),
      m_MaxLength(block.GetInt("MaxLength")),
      m_ValidChars(block.GetString("ValidChars"))
{
    AddSound(block, "OnKeyDownSound");

    std::vector<cVellocRect>& rects = m_pArea->m_Areas;
    if (rects.empty())
        rects.emplace_back();
    rects.front().height = GetLineHeight();
    m_TextRect = static_cast<int>(rects.size());
    rects.push_back(m_pArea->GetRect());

    UpdateTextLayout();
    MoveCaretToEnd();
    AnimTimerServer().Add(MakeCallback<&cVellocEditField::BlinkCaret>(this), CHANNEL_ANIM_100HZ);
}

cVellocEditField::~cVellocEditField()
{
    AnimTimerServer().RemoveAll(this);
}

void cVellocEditField::SetText(const CString& text)
{
    m_Text = text;
    m_CommittedText = m_Text;
    UpdateTextLayout();
}

void cVellocEditField::UpdateTextLayout()
{
    const float width = GetTextWidth(LiteralText(m_Text)) * m_pArea->GetPixelSize().x;
    if (std::max(width, m_pArea->GetRect(m_TextRect).width) > m_pArea->GetRect().width)
        m_pScreen->InvalidateHitAreas();
    m_pArea->SetSize(width, GetLineHeight(), m_TextRect);
}

bool cVellocEditField::IsValidChar(std::string_view character) const
{
    return m_ValidChars.IsEmpty() || m_ValidChars.Contains(character);
}

void cVellocEditField::Draw()
{
    cVellocLetteredControl::Draw();

    cText& printer = cText::Get();
    const cVellocRect box = GetTextBox();
    PreparePrinter(box.width, m_Color);
    if (m_Editing)
        printer.m_Alignment = ALIGN_NONE; // The caret is measured from the left edge.
    {
        // A text longer than the field stays inside it, and moves left as the caret does, so that the caret stays
        // in sight; it would otherwise run over what stands beside the field and off the screen.
        const float shift = GetScroll();
        const int lowerRows = FloatToInt(std::max(0.0f, GetLineHeight() - box.height) * cGfxApi::ScaleY);
        const cClipScope clip(GetClipBox(), lowerRows);
        // What was typed shows as typed: a '#' in it starts no escape.
        Print(LiteralText(m_Text), box.x - shift, box.y);
        if (m_Editing && m_CaretBlink < BLINK_VISIBLE)
            Print("|", box.x + m_CaretX - shift, box.y);
    }
    UpdateImeWindow();

    printer.m_FontIndex = 0;
    printer.m_Color = ArgbWhite;
    printer.m_Alignment = ALIGN_NONE;
    Fire(EventPostDraw);
}

void cVellocEditField::ProcessInput(cVellocUserInput input)
{
    if (!m_bEnabled && input.Kind != cVellocUserInput::FocusLost)
        return;

    switch (input.Kind)
    {
    case cVellocUserInput::FocusGained:
        OnFocusGained();
        break;
    case cVellocUserInput::FocusLost:
        OnFocusLost();
        break;
    case cVellocUserInput::KeyPressed:
        m_Refusal.reset();
        OnKeyPressed(input.Code);
        Fire(EventKeyPressed);
        break;
    case cVellocUserInput::CharTyped:
        m_Refusal.reset();
        if (const auto byte = static_cast<uint8_t>(input.Code); byte >= ' ')
            OnByteTyped(static_cast<char>(byte));
        Fire(EventKeyPressed);
        break;
    default:
        cVellocLetteredControl::ProcessInput(input);
    }
}

void cVellocEditField::OnFocusGained()
{
    cVelloc::Get()->m_HotKeyPass = false;
    cVelloc::Get()->SetFocusSilently(this);
    m_Editing = true;
    m_CommittedText = m_Text;
    m_PendingBytes.Empty();
    MoveCaretToEnd();
    cVellocInputMethod::Get().m_SetComposing(m_ValidChars.IsEmpty());
    Fire(EventFocusGained);
}

void cVellocEditField::OnFocusLost()
{
    cVelloc::Get()->m_HotKeyPass = true;
    m_Editing = false;
    cVellocInputMethod::Get().m_SetComposing(false);
    Fire(EventFocusLost);
}

void cVellocEditField::OnKeyPressed(int keyCode)
{
    m_PendingBytes.Empty();

    // The text may have been replaced under the caret.
    const int caret = FindBoundary(m_Caret);
    switch (keyCode)
    {
    case KEY_ENTER:
        return Confirm();
    case KEY_ESCAPE:
        return Cancel();
    case KEY_UP:
        return RecallOlderEntry();
    case KEY_BACKSPACE:
        return Erase(FindBoundary(caret - 1), caret);
    case KEY_DELETE:
        return Erase(caret, FindNextBoundary(caret));
    case KEY_HOME:
        return MoveCaret(0);
    case KEY_END:
        return MoveCaretToEnd();
    case KEY_LEFT:
        return MoveCaret(FindBoundary(caret - 1));
    case KEY_RIGHT:
        return MoveCaret(FindNextBoundary(caret));
    }
}

// A mark without its two bytes is dropped: the printer would take whatever follows it for them.
void cVellocEditField::OnByteTyped(char byte)
{
    if (!IsPayloadByte(byte))
        m_PendingBytes.Empty();
    m_PendingBytes += byte;

    if (m_PendingBytes[0] != WIDE_CHARACTER_MARK || m_PendingBytes.GetLength() == WIDE_CHARACTER_LENGTH)
        Insert(std::exchange(m_PendingBytes, {}));
}

void cVellocEditField::Confirm()
{
    if (m_History.empty() || m_History.back() != m_Text)
        m_History.push_back(m_Text);
    m_HistoryPos = static_cast<int>(m_History.size());
    m_CommittedText = m_Text;

    Fire(EventValueChanged);
    if (!m_RetainsFocus)
        cVelloc::Get()->SetFocus(nullptr);
}

void cVellocEditField::Cancel()
{
    m_Text = m_CommittedText;
    Fire(EventEscape);
    cVelloc::Get()->SetFocus(nullptr);
}

void cVellocEditField::RecallOlderEntry()
{
    if (m_History.empty())
        return;

    if (--m_HistoryPos < 0)
        m_HistoryPos = static_cast<int>(m_History.size()) - 1;
    m_Text = m_History[m_HistoryPos];
    MoveCaretToEnd();
}

void cVellocEditField::Insert(const CString& character)
{
    const int caret = FindBoundary(m_Caret);
    const CString candidate = m_Text.Left(caret) + character + m_Text.Mid(caret);
    const bool fits =
        m_MaxLength == 0 ? MeasureStart(candidate, INT_MAX) < GetTextBox().width : candidate.GetLength() <= m_MaxLength;
    if (!IsValidChar(character) || !fits)
    {
        m_Refusal = {IsValidChar(character) ? eRefusal::Length : eRefusal::Character, character};
        return;
    }

    PlaySound("OnKeyDownSound");
    m_Text = candidate;
    MoveCaret(caret + character.GetLength());
}

void cVellocEditField::Erase(int start, int end)
{
    m_Text = m_Text.Left(start) + m_Text.Mid(end);
    MoveCaret(start);
}

int cVellocEditField::FindBoundary(int position) const
{
    int boundary = 0;
    while (boundary < m_Text.GetLength() && FindNextBoundary(boundary) <= position)
        boundary = FindNextBoundary(boundary);
    return boundary;
}

int cVellocEditField::FindNextBoundary(int position) const
{
    const int length = StartsWithWideCharacter(m_Text.View().substr(position)) ? WIDE_CHARACTER_LENGTH : 1;
    return std::min(position + length, m_Text.GetLength());
}

float cVellocEditField::MeasureStart(std::string_view text, int bytes) const
{
    const std::string_view start =
        text.substr(0, static_cast<size_t>(std::clamp(bytes, 0, static_cast<int>(text.size()))));
    return GetTextWidth(LiteralText(start), INT_MAX) * m_pArea->GetPixelSize().x;
}

void cVellocEditField::MoveCaret(int position)
{
    m_Caret = position;
    m_CaretX = MeasureStart(m_Text, position);
    UpdateImeWindow();
}

void cVellocEditField::UpdateImeWindow() const
{
    if (!m_Editing)
        return;

    const cVellocRect box = GetTextBox();
    cVellocInputMethod::Get().m_SetCaret(FloatToInt((box.x + m_CaretX - GetScroll()) * cGfxApi::ScaleX),
                                         FloatToInt(box.y * cGfxApi::ScaleY));
}

cVellocRect cVellocEditField::GetTextBox() const
{
    return m_BackgroundImage.IsEmpty() ? m_pArea->GetRect() : WithinFrame(m_pArea->GetRect(), FRAME_MARGIN);
}

cVellocRect cVellocEditField::GetClipBox() const
{
    return m_BackgroundImage.IsEmpty() ? m_pArea->GetRect() : WithinFrame(m_pArea->GetRect(), FRAME_RIM);
}

float cVellocEditField::GetScroll() const
{
    if (!m_Editing)
        return 0;
    return std::max(0.0f, m_CaretX + MeasureStart("|", INT_MAX) - GetTextBox().width);
}

void cVellocEditField::BlinkCaret()
{
    m_CaretBlink = (m_CaretBlink + 1) % BLINK_PERIOD;
}
