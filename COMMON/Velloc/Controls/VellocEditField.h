#pragma once

#include "COMMON/Velloc/Controls/Shared/LetteredControl.h"

#include <optional>

/// One line of text to type in, with a history of what has been entered. While it has the focus, hot keys are off.
///
/// Enter fires EventValueChanged and Escape fires EventEscape; then the field gives the focus up, which fires
/// EventFocusLost. Every key and every typed byte ends with EventKeyPressed, whose handler may ask GetRefusal why a
/// character was not taken. Lengths and positions count bytes, but a wide character is never split. A field that draws
/// a frame of its own keeps its text off the frame's rim.
class cVellocEditField : public cVellocLetteredControl
{
    DECLARE_KIND(cVellocEditField, cVellocLetteredControl);

    cVellocEditField(const cIASection& block, cVellocScreen& screen, int index);
    ~cVellocEditField() override;

    const CString& GetText() const { return m_Text; }

    /// It is also what Escape goes back to. No limit applies to it, and the caret stays where it is.
    void SetText(const CString& text);

    void MoveCaretToEnd() { MoveCaret(m_Text.GetLength()); }
    int GetCaret() const { return m_Caret; }

    /// Lets the field be hit wherever its text now reaches. Typing does not do that.
    void UpdateTextLayout();

    /// For a plain character, or the three bytes of a wide one.
    bool IsValidChar(std::string_view character) const;

    /// Why a typed character was not taken.
    enum class eRefusal
    {
        Character, ///< It is none of the field's valid characters.
        Length,    ///< The text would grow past the field's limit.
    };
    struct sRefusal
    {
        eRefusal m_Reason;
        CString m_Character;
    };
    /// Of the key or byte just handled: empty unless it was a character that the field did not take.
    const std::optional<sRefusal>& GetRefusal() const { return m_Refusal; }

    /// 0 when the box's width is the limit instead.
    int GetMaxLength() const { return m_MaxLength; }
    /// Empty when every character is taken.
    const CString& GetValidChars() const { return m_ValidChars; }

    void ProcessInput(cVellocUserInput input) override;
    void Draw() override;

    CString m_Text;
    bool m_RetainsFocus; ///< After Enter.

private:
    void OnFocusGained();
    void OnFocusLost();
    void OnKeyPressed(int keyCode);
    void OnByteTyped(char byte);

    void Confirm();
    void Cancel();
    void RecallOlderEntry();
    void Insert(const CString& character);
    void Erase(int start, int end);

    /// The nearest position at or before that one which splits no character.
    int FindBoundary(int position) const;
    int FindNextBoundary(int position) const;

    /// In virtual units.
    float MeasureStart(std::string_view text, int bytes) const;
    /// Where the text stands: the field's box, within the margin of the field's own frame if it draws one.
    cVellocRect GetTextBox() const;
    /// What of the text shows: the text box, which a framed field widens on the right up to its frame's rim.
    cVellocRect GetClipBox() const;
    /// How far a text longer than its box has moved left while it is edited, so that the caret stays in sight.
    float GetScroll() const;
    void MoveCaret(int position);
    void UpdateImeWindow() const;
    void BlinkCaret();

    int m_MaxLength;      ///< With 0 the text must be narrower than the box instead.
    CString m_ValidChars; ///< Empty allows all.
    int m_TextRect;       ///< The index of the rectangle that covers the text.

    bool m_Editing = false;
    int m_Caret = 0;
    float m_CaretX = 0;
    int m_CaretBlink = 0;
    CString m_CommittedText;
    CString m_PendingBytes; ///< Of a wide character that is still arriving.
    std::optional<sRefusal> m_Refusal;

    std::vector<CString> m_History;
    int m_HistoryPos = 0;
};
