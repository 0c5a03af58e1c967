// Opens a window as the game does, marks where the pointer is, and prints the input that arrives.
// F fills the screen, and W goes back to a window; with --full-screen it opens filling the screen.

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Graphics/GfxApi.h"
#include "COMMON/Platform/Window/MessageBoxPresenter.h"
#include "COMMON/Platform/Window/Window.h"

#include <iostream>
#include <map>
#include <string_view>

namespace
{
void Draw(cPixelPoint pointer)
{
    cGfxApi::BeginRender();
    cGfxApi::Clear({}, CLEAR_ALL, 0x204080);
    cGfxApi::DrawRect2d({pointer.m_X * cGfxApi::InvScaleX - 10, pointer.m_Y * cGfxApi::InvScaleY - 10}, {20, 20},
                        0xFFFFC000);
    cGfxApi::EndRender();
}

void Run(cWindow& window)
{
    using enum cWindowEvent::eKind;
    const std::map<cWindowEvent::eKind, const char*> names{
        {ButtonDown, "button"}, {KeyDown, "key"}, {Character, "character"}, {Wheel, "wheel"}, {Minimized, "minimized"}};
    for (cPixelPoint pointer;; window.WaitForEvent(std::chrono::seconds(1)))
    {
        while (const auto event = window.PollEvent())
        {
            pointer = event->m_Pointer;
            if (event->m_Kind == CloseRequested)
                return;
            if (event->m_Kind == KeyDown && (event->m_Value == 'F' || event->m_Value == 'W'))
                window.SetFullScreen(event->m_Value == 'F');
            if (names.contains(event->m_Kind))
                std::cout << names.at(event->m_Kind) << ' ' << event->m_Value << " at " << pointer.m_X << ','
                          << pointer.m_Y << std::endl;
        }
        Draw(pointer);
    }
}
} // namespace

int main(int argc, char** argv)
{
    InstallMessageBoxPresenter();
    try
    {
        const bool fullScreen = argc > 1 && std::string_view(argv[1]) == "--full-screen";
        cWindow window({.m_Title = "PointerEcho", .m_Size = {1024, 768}, .m_FullScreen = fullScreen});
        cGfxApi::Init();
        if (!cGfxApi::CreateDevice(&window, false, 1024, 768))
            cGfxApi::CreateDevice(&window, false, 800, 600);
        Run(window);
        cGfxApi::Release();
        return 0;
    }
    catch (const cException& error)
    {
        error.ShowMessageBox("PointerEcho");
        return 1;
    }
}
