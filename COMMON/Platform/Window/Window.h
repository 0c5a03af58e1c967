#pragma once

#include "COMMON/Platform/Window/WindowEvent.h"

#include <bitset>
#include <chrono>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>

struct SDL_Window;
struct SDL_WindowEvent;
union SDL_Event;

namespace Os
{
class cLinkServer;
struct cWindowMessage;
} // namespace Os

struct cWindowSettings
{
    std::string m_Title;
    cPixelSize m_Size{800, 600};
    bool m_FullScreen = false;
    bool m_Hidden = false;

    /// With a class, other programs can find the window by it and the title, and send it keys.
    std::string m_Class = {};
};

/// The program's one window, and its input. It shows a picture of a fixed size, scaled and letterboxed,
/// and speaks of positions only in that picture's pixels. Full screen never changes the display's mode. A window
/// opens no larger than the display that it opens on.
class cWindow
{
public:
    /// Throws a cException that names the cause where there is no display, or none with OpenGL.
    explicit cWindow(const cWindowSettings& settings);
    ~cWindow();

    /// The next event. Once it has returned none, the next call looks for new ones; so a loop until
    /// none always ends, and keys that another program sends together arrive in one such loop.
    std::optional<cWindowEvent> PollEvent();

    /// Sleeps until there may be an event, but no longer than that.
    void WaitForEvent(std::chrono::milliseconds longest);

    /// Whether a key or mouse button is physically down, as of the last look for events.
    bool IsKeyDown(int keyCode) const;
    bool IsActive() const { return m_Active; }
    bool IsMinimized() const { return m_Minimized; }
    /// Whether the pointer is over the window, as of the last look for events. False until it is seen there.
    bool IsPointerInside() const { return m_PointerInside; }

    void SetTitle(const std::string& title);
    void SetFullScreen(bool fullScreen);
    void SetBorderless(bool borderless);
    void SetTopmost(bool topmost);
    void Maximize();

    /// Brings it back, to the front, and takes the keyboard.
    void Focus();

    /// Raises or lowers a count that starts at 0, and returns it. The system's pointer shows unless it is negative.
    int ShowCursor(bool show);

    /// Keeps the pointer inside the window while that is active.
    void ClipCursor(bool clip);
    void SetCursorPosition(cPixelPoint position);

    /// While the input method is closed, as it is at first, it converts nothing; characters still arrive.
    void SetImeOpen(bool open);
    bool IsImeOpen() const { return m_ImeOpen; }

    /// Where the input method shows what is being composed.
    void SetImePosition(cPixelPoint position);

    cPixelSize GetSize() const;
    /// Of the whole display that the window is on; empty where that cannot be known.
    cPixelSize GetDisplaySize() const;

    /// Frames a second of the display that the window is on, or 0 where that cannot be known.
    int GetRefreshRate() const;

    /// The drawing device keeps this equal to its back buffer's size.
    void SetPictureSize(cPixelSize size) { m_PictureSize = size; }

private:
    friend class cGlContext;

    /// Holds the window library's video part open.
    struct cVideoSystem
    {
        cVideoSystem();
        ~cVideoSystem();
    };

    cLetterbox Letterbox() const { return {m_PictureSize, GetSize()}; }
    /// A window that with its frame is larger than the free part of its display is made smaller, with the picture's
    /// shape, and centred.
    void FitIntoDisplay();
    /// A window manager tells the size of its frame only after the window is shown, so the window is fitted again
    /// once it is known, if that comes soon.
    void FitOnceFramed();
    /// Gives a plain window its display's place and size, which it keeps where no window manager gives it the full
    /// screen: only a plain window's size is the one it really has, for the library takes a full-screen one's to be
    /// the display's.
    void TakeDisplayPlace();
    void Queue(cWindowEvent::eKind kind, int value = 0);
    void CollectEvents();
    void Take(const SDL_Event& event);
    void Take(const SDL_WindowEvent& event);
    void Take(const Os::cWindowMessage& message);
    void TakeKey(cWindowEvent::eKind kind, int keyCode, bool down);
    void TakeText(const char* utf8);
    void NotePointer(cPixelPoint inWindow);
    void NoteActive(bool active);
    void NoteMinimized(bool minimized);
    void NotePointerInside(bool inside);

    cVideoSystem m_VideoSystem;
    std::unique_ptr<SDL_Window, void (*)(SDL_Window*)> m_Window;
    std::unique_ptr<Os::cLinkServer> m_Link;
    cPixelSize m_PictureSize;

    std::deque<cWindowEvent> m_Events;
    bool m_Collected = false;
    std::bitset<KEY_CODE_COUNT> m_KeysDown;
    cPixelPoint m_Pointer;
    std::optional<std::pair<cPixelPoint, cPixelSize>> m_Windowed; ///< Where it stood before it took the full screen.
    std::optional<std::chrono::steady_clock::time_point> m_FrameAwaitedUntil;
    std::optional<cPixelPoint> m_WarpTarget; ///< Where the program put the pointer, until it is seen elsewhere.
    int m_CursorCount = 0;
    bool m_Active = false;
    bool m_Minimized = false;
    bool m_PointerInside = false;
    bool m_ImeOpen = false;
};
