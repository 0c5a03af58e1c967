#include "COMMON/Platform/Window/MessageBoxPresenter.h"

#include "COMMON/Platform/Os/MessageBox.h"

#include <SDL.h>

#include <vector>

namespace
{
using Os::eAnswer;

/// Some 60 characters of the desktop's usual font: well within the narrowest display of 800 pixels.
constexpr size_t BOX_COLUMNS = 64;

std::vector<eAnswer> AnswersOf(Os::eButtons buttons)
{
    switch (buttons)
    {
    case Os::eButtons::OkCancel:
        return {eAnswer::Ok, eAnswer::Cancel};
    case Os::eButtons::YesNo:
        return {eAnswer::Yes, eAnswer::No};
    case Os::eButtons::YesNoCancel:
        return {eAnswer::Yes, eAnswer::No, eAnswer::Cancel};
    default:
        return {eAnswer::Ok};
    }
}

eAnswer Present(const Os::cMessageBoxRequest& request)
{
    constexpr const char* LABELS[] = {"OK", "Cancel", "Yes", "No"};
    constexpr uint32_t ICONS[] = {SDL_MESSAGEBOX_INFORMATION, SDL_MESSAGEBOX_WARNING, SDL_MESSAGEBOX_ERROR};

    const eAnswer safeAnswer = Os::SafeAnswer(request.m_Buttons);
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (const eAnswer answer : AnswersOf(request.m_Buttons))
    {
        const uint32_t keys = (buttons.empty() ? SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT : 0) |
                              (answer == safeAnswer ? SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT : 0);
        buttons.push_back({keys, static_cast<int>(answer), LABELS[static_cast<int>(answer)]});
    }

    const std::string text = WrapMessageText(request.m_Text, BOX_COLUMNS);
    const SDL_MessageBoxData box{.flags =
                                     ICONS[static_cast<int>(request.m_Severity)] | SDL_MESSAGEBOX_BUTTONS_LEFT_TO_RIGHT,
                                 .window = SDL_GetKeyboardFocus(),
                                 .title = request.m_Title.c_str(),
                                 .message = text.c_str(),
                                 .numbuttons = static_cast<int>(buttons.size()),
                                 .buttons = buttons.data()};

    int pressed = -1;
    return SDL_ShowMessageBox(&box, &pressed) == 0 && pressed >= 0 ? static_cast<eAnswer>(pressed) : safeAnswer;
}
} // namespace

std::string WrapMessageText(std::string_view text, size_t columns)
{
    std::string wrapped(text);
    size_t lineStart = 0;
    size_t lastBlank = std::string::npos;
    for (size_t i = 0; i < wrapped.size(); ++i)
    {
        if (wrapped[i] == '\n')
        {
            lineStart = i + 1;
            lastBlank = std::string::npos;
            continue;
        }
        if (wrapped[i] == ' ')
            lastBlank = i;
        if (i - lineStart >= columns && lastBlank != std::string::npos && lastBlank > lineStart)
        {
            wrapped[lastBlank] = '\n';
            lineStart = lastBlank + 1;
            lastBlank = std::string::npos;
        }
    }
    return wrapped;
}

void InstallMessageBoxPresenter()
{
    Os::SetMessageBoxPresenter(Present);
}
