#include "game/GUI/MessageScreen.h"

#include "COMMON/Datatypes/TextCharacter.h"
#include "COMMON/Overlay/Mouse.h"
#include "COMMON/Platform/Os/Terminal.h"
#include "COMMON/Velloc/Controls/VellocImage.h"
#include "COMMON/Velloc/Controls/VellocText.h"
#include "COMMON/Velloc/Velloc.h"
#include "game/GUI/GuiHelper.h"
#include "game/GameLogic/LanguageServer.h"
#include "game/Settings/ProgramFlags.h"

#include <cstdio>

namespace
{
constexpr tVec2<float> LEFT_BUTTON = {236, 348};
constexpr tVec2<float> RIGHT_BUTTON = {421, 348};
constexpr tVec2<float> SINGLE_BUTTON = {331, 348};
constexpr tVec2<float> BUTTON_SIZE = {150, 37};
constexpr tVec2<float> LONG_TEXT_POSITION = {164, 200};
constexpr tVec2<float> SHORT_TEXT_POSITION = {164, 250};
/// Longer texts, counted as given, markup included, start higher.
constexpr int SHORT_TEXT_LENGTH = 25;

constexpr const char* CONTROLS[] = {"Yes", "No", "Ok", "Cancel", "Button1", "Button2"};

/// The box's words for a terminal, in UTF-8 as it shows them: its texts put in, a line break as a blank and the rest of
/// the markup left out. A player's "#", which the box holds as a wide character, is a "#" again, and whatever a name
/// holds that a terminal could take for a command is written out instead.
std::string TerminalText(const CString& text)
{
    const std::string translated = cLanguageServer::Get().Translate(text.View()).Str();
    std::string plain;
    for (size_t at = 0; at < translated.size(); ++at)
    {
        const size_t end = translated[at] == '#' ? translated.find('#', at + 1) : std::string::npos;
        if (end == std::string::npos || end == at + 1)
        {
            plain += translated[at];
            continue;
        }
        if (translated.compare(at, end - at + 1, "#b#") == 0)
            plain += ' ';
        at = end;
    }
    return Os::ToPrintable(Utf8FromText(plain));
}
} // namespace

cMessageScreen::cMessageScreen() : cGameScreen("Message")
{
    BindScreen<&cMessageScreen::OnActivate>(EventActivate);
    BindScreen<&cMessageScreen::OnDeactivate>(EventDeactivate);
    BindHotKey<&cMessageScreen::OnButton1>("Enter", EventKeyPressed);
    BindControl<&cMessageScreen::OnButton1>("Button1", EventButtonReleased);
    BindControl<&cMessageScreen::OnButton2>("Button2", EventButtonReleased);
    RequireControl<cVellocText>("Text");
    for (const char* label : {"Ok", "Cancel", "Yes", "No"})
        RequireControl<cVellocImage>(label);
}

void cMessageScreen::Show(CString text, int kind, cCallback callback)
{
    ++m_ShowCount;
    m_Callback = std::move(callback);
    m_Kind = kind;
    m_Text = std::move(text);
    // A notice or an error, which the player acknowledges, is also told on the terminal, as the program's own
    // boxes are; a question, or a notice that the program closes, is no report.
    if (kind == KIND_OK)
        std::fprintf(stderr, "Brellomont: %s\n", TerminalText(m_Text).c_str());

    auto* textControl = m_Screen->FindControl<cVellocText>("Text");
    const tVec2<float> textPosition = m_Text.GetLength() > SHORT_TEXT_LENGTH ? LONG_TEXT_POSITION : SHORT_TEXT_POSITION;
    if (textControl)
        textControl->GetArea().SetPosition(textPosition.x, textPosition.y);
    LockOtherScreens(true);
    if (textControl)
        textControl->SetText(m_Text);
    m_Screen->Activate();

    for (const char* name : CONTROLS)
        if (cVellocControl* control = m_Screen->FindControl(name))
            control->Hide();
    m_Result = RESULT_NO_ANSWER;

    switch (kind)
    {
    case KIND_OK:
        PlaceButton("Button1", "Ok", SINGLE_BUTTON);
        break;
    case KIND_CANCEL:
        PlaceButton("Button1", "Cancel", SINGLE_BUTTON);
        break;
    case KIND_OK_CANCEL:
        PlaceButton("Button1", "Ok", LEFT_BUTTON);
        PlaceButton("Button2", "Cancel", RIGHT_BUTTON);
        break;
    case KIND_YES_NO:
        PlaceButton("Button1", "Yes", LEFT_BUTTON);
        PlaceButton("Button2", "No", RIGHT_BUTTON);
        break;
    default:
        break;
    }
    m_Screen->InvalidateHitAreas();
}

void cMessageScreen::PlaceButton(const char* button, const char* label, tVec2<float> position)
{
    if (cVellocControl* control = m_Screen->FindControl(button))
    {
        control->GetArea().SetPosition(position.x, position.y);
        control->GetArea().SetSize(BUTTON_SIZE.x, BUTTON_SIZE.y);
        control->Show();
    }
    if (auto* image = m_Screen->FindControl<cVellocImage>(label))
    {
        image->SetPosition(position.x, position.y);
        image->Show();
    }
}

void cMessageScreen::Close()
{
    // The answer is given once: a box closed twice, or closed by the program after a button, calls nobody again.
    const int showCount = m_ShowCount;
    if (const cCallback callback = std::exchange(m_Callback, {}))
        callback(m_Result);
    // The callback asked a new question: that box stays.
    if (m_ShowCount != showCount && IsOpen())
        return;
    LockOtherScreens(false);
    m_Screen->Deactivate();
}

void cMessageScreen::LockOtherScreens(bool lock)
{
    for (const std::unique_ptr<cVellocScreen>& screen : cVelloc::Get()->GetScreens())
        if (lock ? screen.get() != m_Screen : true)
            screen->m_InputLock = lock;
}

void cMessageScreen::OnButton1()
{
    static constexpr int RESULTS[] = {-1, RESULT_OK, RESULT_CANCEL, RESULT_OK, RESULT_YES};
    if (m_Kind <= KIND_NONE || m_Kind > KIND_YES_NO)
        return;
    m_Result = RESULTS[m_Kind];
    Close();
}

void cMessageScreen::OnButton2()
{
    if (m_Kind == KIND_OK_CANCEL)
        m_Result = RESULT_CANCEL;
    else if (m_Kind == KIND_YES_NO)
        m_Result = RESULT_NO;
    Close();
}

void cMessageScreen::OnActivate()
{
    if (!cGuiHelper::Get().IsStarmapAnimating())
        return;
    MouseInputEnabled = true;
    cMouse::Get().Show();
}

void cMessageScreen::OnDeactivate()
{
    cGuiHelper::Get().ApplyScreenRequest();
    if (!cGuiHelper::Get().IsStarmapAnimating())
        return;
    MouseInputEnabled = false;
    cMouse::Get().Hide();
}
