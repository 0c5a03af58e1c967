#include "COMMON/Platform/Window/Window.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Os/Links/LinkServer.h"
#include "COMMON/Platform/Os/Links/WindowMessage.h"
#include "COMMON/Platform/Os/TerminationRequest.h"
#include "COMMON/Platform/Window/GlContext.h"
#include "COMMON/Platform/Window/KeyTranslation.h"

#include <SDL.h>

#include <algorithm>

using namespace std::chrono_literals;
using eKind = cWindowEvent::eKind;

namespace
{
constexpr cPixelSize SMALLEST_SIZE{320, 240};

/// How long another program's burst of keys may pause before it is taken to be over.
constexpr auto BURST_PAUSE = 100ms;

/// How long after it opens a window still takes the size of its window manager's frame into account.
constexpr auto FRAME_WAIT = 2s;

struct cBorders
{
    int m_Top = 0, m_Left = 0, m_Bottom = 0, m_Right = 0;

    bool IsKnown() const { return m_Top > 0 || m_Left > 0 || m_Bottom > 0 || m_Right > 0; }
};

/// All zero where there is no frame, or while the window manager has not yet told its size.
cBorders BordersOf(SDL_Window* window)
{
    cBorders borders;
    if (SDL_GetWindowBordersSize(window, &borders.m_Top, &borders.m_Left, &borders.m_Bottom, &borders.m_Right) != 0)
        return {};
    return borders;
}

/// With no display, the library falls back on drivers that show nothing. Those count only when asked for.
bool HasFallenBackOnNoDisplay()
{
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return !SDL_getenv("SDL_VIDEODRIVER") && (driver == "offscreen" || driver == "dummy" || driver == "evdev");
}

/// The whole display, or its part that panels leave free; empty where the library cannot tell.
SDL_Rect DisplayArea(int display, bool usable)
{
    SDL_Rect area{};
    if ((usable ? SDL_GetDisplayUsableBounds(display, &area) : SDL_GetDisplayBounds(display, &area)) != 0)
        return {};
    return area;
}

SDL_Window* OpenWindow(const cWindowSettings& settings)
{
    cGlContext::ChooseAttributes();
    const uint32_t flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | (settings.m_Hidden ? SDL_WINDOW_HIDDEN : 0) |
                           (settings.m_FullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    // Where no window manager gives the full screen, the window keeps the size it was made with, while the library
    // takes it to be the display's; so a full-screen window is made as large as its display.
    SDL_Rect place{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, settings.m_Size.m_Width, settings.m_Size.m_Height};
    if (const SDL_Rect display = DisplayArea(0, false); settings.m_FullScreen && display.w > 0)
        place = display;
    // The library would load OpenGL while it makes the window; loaded first, its lack is told apart from a window
    // that the display refuses.
    if (SDL_GL_LoadLibrary(nullptr) != 0)
        cGlContext::ThrowUnavailable();
    SDL_Window* window = SDL_CreateWindow(settings.m_Title.c_str(), place.x, place.y, place.w, place.h, flags);
    SDL_GL_UnloadLibrary();
    if (!window)
        throw cException(
            CStringFormat("The game window of %d x %d cannot be opened (%s).", place.w, place.h, SDL_GetError()));
    return window;
}
} // namespace

cWindow::cVideoSystem::cVideoSystem()
{
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // The library takes SIGTERM only if nothing else has, and a handler loaded before us would keep it from the loop.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    Os::InstallTerminationRequest();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
        throw cException(CString("There is no display to open a window on: ") + SDL_GetError());
    if (HasFallenBackOnNoDisplay())
    {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        throw cException("There is no display to open a window on.");
    }
}

cWindow::cVideoSystem::~cVideoSystem()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

cWindow::cWindow(const cWindowSettings& settings)
    : m_Window(OpenWindow(settings), SDL_DestroyWindow), m_PictureSize(settings.m_Size)
{
    if (!settings.m_Hidden)
        SDL_SetWindowMinimumSize(m_Window.get(), SMALLEST_SIZE.m_Width, SMALLEST_SIZE.m_Height);
    if (!settings.m_Hidden && !settings.m_FullScreen)
    {
        FitIntoDisplay();
        if (!BordersOf(m_Window.get()).IsKnown())
            m_FrameAwaitedUntil = std::chrono::steady_clock::now() + FRAME_WAIT;
    }
    if (settings.m_FullScreen)
        m_Windowed = {{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED}, settings.m_Size};
    if (!settings.m_Class.empty())
        m_Link = Os::cLinkServer::Listen(Os::WindowLinkName(settings.m_Class, settings.m_Title));
    SDL_StartTextInput();
}

cWindow::~cWindow() = default;

std::optional<cWindowEvent> cWindow::PollEvent()
{
    if (!std::exchange(m_Collected, true))
        CollectEvents();
    if (m_Events.empty())
    {
        m_Collected = false;
        return std::nullopt;
    }

    const cWindowEvent event = m_Events.front();
    m_Events.pop_front();
    return event;
}

void cWindow::WaitForEvent(std::chrono::milliseconds longest)
{
    // The library cannot watch the link, so that is looked at between short waits.
    if (m_Events.empty())
        SDL_WaitEventTimeout(nullptr, static_cast<int>((m_Link ? std::min(longest, BURST_PAUSE) : longest).count()));
}

bool cWindow::IsKeyDown(int keyCode) const
{
    return keyCode >= 0 && keyCode < KEY_CODE_COUNT && m_KeysDown[keyCode];
}

void cWindow::SetTitle(const std::string& title)
{
    SDL_SetWindowTitle(m_Window.get(), title.c_str());
}

void cWindow::SetFullScreen(bool fullScreen)
{
    SDL_Window* window = m_Window.get();
    if (fullScreen && !(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN))
    {
        cPixelPoint position;
        SDL_GetWindowPosition(window, &position.m_X, &position.m_Y);
        m_Windowed = {position, GetSize()};
        TakeDisplayPlace();
    }
    SDL_SetWindowFullscreen(window, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (fullScreen)
        return;
    // What the window had before, which nobody gives it back where there is no window manager.
    if (m_Windowed)
    {
        SDL_SetWindowSize(window, m_Windowed->second.m_Width, m_Windowed->second.m_Height);
        SDL_SetWindowPosition(window, m_Windowed->first.m_X, m_Windowed->first.m_Y);
    }
}

void cWindow::TakeDisplayPlace()
{
    const SDL_Rect display = DisplayArea(std::max(SDL_GetWindowDisplayIndex(m_Window.get()), 0), false);
    if (display.w <= 0)
        return;
    SDL_SetWindowPosition(m_Window.get(), display.x, display.y);
    SDL_SetWindowSize(m_Window.get(), display.w, display.h);
}

void cWindow::FitIntoDisplay()
{
    const int display = std::max(SDL_GetWindowDisplayIndex(m_Window.get()), 0);
    SDL_Rect room = DisplayArea(display, true);
    const cBorders borders = BordersOf(m_Window.get());
    room.w -= borders.m_Left + borders.m_Right;
    room.h -= borders.m_Top + borders.m_Bottom;
    const cPixelSize size = GetSize();
    if (room.w <= 0 || room.h <= 0 || (size.m_Width <= room.w && size.m_Height <= room.h))
        return;
    // The picture keeps its size and shape; the window shows it smaller.
    const double scale =
        std::min(static_cast<double>(room.w) / size.m_Width, static_cast<double>(room.h) / size.m_Height);
    const cPixelSize fitted{std::max(static_cast<int>(size.m_Width * scale), SMALLEST_SIZE.m_Width),
                            std::max(static_cast<int>(size.m_Height * scale), SMALLEST_SIZE.m_Height)};
    SDL_SetWindowSize(m_Window.get(), fitted.m_Width, fitted.m_Height);
    // The position is the inside's, so the frame's top and left come before it.
    SDL_SetWindowPosition(m_Window.get(), room.x + borders.m_Left + (room.w - fitted.m_Width) / 2,
                          room.y + borders.m_Top + (room.h - fitted.m_Height) / 2);
}

void cWindow::FitOnceFramed()
{
    if (BordersOf(m_Window.get()).IsKnown())
    {
        m_FrameAwaitedUntil.reset();
        FitIntoDisplay();
    }
    else if (std::chrono::steady_clock::now() > *m_FrameAwaitedUntil)
        m_FrameAwaitedUntil.reset();
}

int cWindow::GetRefreshRate() const
{
    SDL_DisplayMode mode{};
    const int display = std::max(SDL_GetWindowDisplayIndex(m_Window.get()), 0);
    return SDL_GetCurrentDisplayMode(display, &mode) == 0 ? mode.refresh_rate : 0;
}

void cWindow::SetBorderless(bool borderless)
{
    SDL_SetWindowBordered(m_Window.get(), borderless ? SDL_FALSE : SDL_TRUE);
}

void cWindow::SetTopmost(bool topmost)
{
    SDL_SetWindowAlwaysOnTop(m_Window.get(), topmost ? SDL_TRUE : SDL_FALSE);
}

void cWindow::Maximize()
{
    SDL_MaximizeWindow(m_Window.get());
}

void cWindow::Focus()
{
    if (m_Minimized)
        SDL_RestoreWindow(m_Window.get());
    SDL_RaiseWindow(m_Window.get());
}

int cWindow::ShowCursor(bool show)
{
    m_CursorCount += show ? 1 : -1;
    SDL_ShowCursor(m_CursorCount >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return m_CursorCount;
}

void cWindow::ClipCursor(bool clip)
{
    SDL_SetWindowMouseGrab(m_Window.get(), clip ? SDL_TRUE : SDL_FALSE);
}

void cWindow::SetCursorPosition(cPixelPoint position)
{
    const cPixelPoint inWindow = Letterbox().ToWindow(position);
    m_WarpTarget = position;
    SDL_WarpMouseInWindow(m_Window.get(), inWindow.m_X, inWindow.m_Y);
}

void cWindow::SetImeOpen(bool open)
{
    if (std::exchange(m_ImeOpen, open) && !open)
        SDL_ClearComposition();
}

void cWindow::SetImePosition(cPixelPoint position)
{
    const cPixelPoint inWindow = Letterbox().ToWindow(position);
    SDL_Rect place{inWindow.m_X, inWindow.m_Y, 1, 1};
    SDL_SetTextInputRect(&place);
}

cPixelSize cWindow::GetSize() const
{
    cPixelSize size;
    SDL_GetWindowSize(m_Window.get(), &size.m_Width, &size.m_Height);
    return size;
}

cPixelSize cWindow::GetDisplaySize() const
{
    const SDL_Rect display = DisplayArea(std::max(SDL_GetWindowDisplayIndex(m_Window.get()), 0), false);
    return {display.w, display.h};
}

void cWindow::Queue(eKind kind, int value)
{
    m_Events.push_back({kind, value, m_Pointer});
}

void cWindow::CollectEvents()
{
    for (SDL_Event event; SDL_PollEvent(&event);)
        Take(event);
    if (Os::TakeTerminationRequest())
        Queue(eKind::CloseRequested);
    if (m_FrameAwaitedUntil)
        FitOnceFramed();

    // Last, so that no change of focus comes between another program's keys and the frame that reads them.
    if (m_Link)
        m_Link->Poll(
            [this](std::string_view bytes) {
                if (const auto message = Os::cWindowMessage::Decode(bytes))
                    Take(*message);
            },
            BURST_PAUSE);
}

void cWindow::Take(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_MOUSEMOTION:
        NotePointer({event.motion.x, event.motion.y});
        return Queue(eKind::MouseMove);
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        NotePointer({event.button.x, event.button.y});
        return TakeKey(event.button.state ? eKind::ButtonDown : eKind::ButtonUp, TranslateButton(event.button.button),
                       event.button.state);
    case SDL_MOUSEWHEEL:
        if (event.wheel.y != 0)
            Queue(eKind::Wheel, event.wheel.y * WHEEL_NOTCH);
        return;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return TakeKey(event.key.state ? eKind::KeyDown : eKind::KeyUp, TranslateKey(event.key.keysym),
                       event.key.state);
    case SDL_TEXTINPUT:
        return TakeText(event.text.text);
    case SDL_TEXTEDITING:
        // To stop text input would stop plain characters too, so a closed input method is cut short instead.
        if (!m_ImeOpen && event.edit.text[0] != '\0')
            SDL_ClearComposition();
        return;
    case SDL_WINDOWEVENT:
        return Take(event.window);
    case SDL_QUIT:
        return Queue(eKind::CloseRequested);
    }
}

void cWindow::Take(const SDL_WindowEvent& event)
{
    switch (event.event)
    {
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        NoteMinimized(false);
        return NoteActive(true);
    case SDL_WINDOWEVENT_FOCUS_LOST:
        return NoteActive(false);
    case SDL_WINDOWEVENT_MINIMIZED:
        NoteActive(false);
        return NoteMinimized(true);
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
        return NoteMinimized(false);
    case SDL_WINDOWEVENT_ENTER:
        return NotePointerInside(true);
    case SDL_WINDOWEVENT_LEAVE:
        return NotePointerInside(false);
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        return Queue(eKind::Exposed);
    }
}

void cWindow::Take(const Os::cWindowMessage& message)
{
    using eMessage = Os::cWindowMessage::eKind;
    if (message.m_Kind == eMessage::Activate)
    {
        Focus();
        NoteMinimized(false);
        NoteActive(true);
    }
    else if (message.m_Kind != eMessage::Command && message.m_Value < KEY_CODE_COUNT)
        Queue(message.m_Kind == eMessage::KeyDown ? eKind::KeyDown : eKind::KeyUp, static_cast<int>(message.m_Value));
}

void cWindow::TakeKey(eKind kind, int keyCode, bool down)
{
    if (keyCode == KEY_NONE)
        return;
    m_KeysDown[keyCode] = down;
    Queue(kind, keyCode);
}

void cWindow::TakeText(const char* utf8)
{
    constexpr int FIRST_COMPOSED = 128;

    const std::unique_ptr<char, void (*)(void*)> converted(
        SDL_iconv_string("UTF-16LE", "UTF-8", utf8, SDL_strlen(utf8) + 1), SDL_free);
    for (const char* unit = converted.get(); unit && (unit[0] != 0 || unit[1] != 0); unit += 2)
    {
        const int code = static_cast<uint8_t>(unit[0]) | static_cast<uint8_t>(unit[1]) << 8;
        Queue(code < FIRST_COMPOSED ? eKind::Character : eKind::ComposedCharacter, code);
    }
}

/// In a window smaller than the picture, several of the picture's pixels share one, and a move by the program would
/// come back as a move to a neighbour.
void cWindow::NotePointer(cPixelPoint inWindow)
{
    if (m_WarpTarget && Letterbox().ToWindow(*m_WarpTarget) != inWindow)
        m_WarpTarget.reset();
    m_Pointer = m_WarpTarget.value_or(Letterbox().ToPicture(inWindow));
}

void cWindow::NoteActive(bool active)
{
    // Whatever is let go now is let go in another window.
    if (!active)
    {
        for (const int button : {KEY_LEFT_BUTTON, KEY_RIGHT_BUTTON, KEY_MIDDLE_BUTTON})
            if (m_KeysDown[button])
                Queue(eKind::ButtonUp, button);
        m_KeysDown.reset();
    }
    if (std::exchange(m_Active, active) != active)
        Queue(active ? eKind::Activated : eKind::Deactivated);
}

void cWindow::NoteMinimized(bool minimized)
{
    if (std::exchange(m_Minimized, minimized) != minimized)
        Queue(minimized ? eKind::Minimized : eKind::Restored);
}

void cWindow::NotePointerInside(bool inside)
{
    if (std::exchange(m_PointerInside, inside) != inside)
        Queue(inside ? eKind::PointerEntered : eKind::PointerLeft);
}
