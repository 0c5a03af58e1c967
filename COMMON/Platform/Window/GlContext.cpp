#include "COMMON/Platform/Window/GlContext.h"

#include "COMMON/Datatypes/Exception.h"
#include "COMMON/Platform/Window/Window.h"

#include <SDL.h>

cGlContext::cGlContext(cWindow& window) : m_Window(window), m_Context(SDL_GL_CreateContext(window.m_Window.get()))
{
    if (!m_Context)
        ThrowUnavailable();
    SDL_GL_SetSwapInterval(1);
}

cGlContext::~cGlContext()
{
    SDL_GL_DeleteContext(m_Context);
}

void cGlContext::SwapBuffers()
{
    SDL_GL_SwapWindow(m_Window.m_Window.get());
}

cPixelSize cGlContext::GetDrawableSize() const
{
    cPixelSize size;
    SDL_GL_GetDrawableSize(m_Window.m_Window.get(), &size.m_Width, &size.m_Height);
    return size;
}

void cGlContext::ChooseAttributes()
{
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    for (const SDL_GLattr channel : {SDL_GL_RED_SIZE, SDL_GL_GREEN_SIZE, SDL_GL_BLUE_SIZE})
        SDL_GL_SetAttribute(channel, 8);

    // The window only shows a picture that was drawn elsewhere.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
}

void cGlContext::ThrowUnavailable()
{
    throw cException(CString("The game needs OpenGL 3.3, which the graphics driver does not offer (") + SDL_GetError() +
                     ").");
}
