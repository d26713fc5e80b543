// What the plain reference programs ask SDL for before they make their
// window: the framebuffer and context the engine's window has (double
// buffered, 24-bit depth, 8-bit stencil, OpenGL 3.3 compatibility), so that
// both sides draw into the same kind of window.
#pragma once

#include <SDL.h>

namespace PlainContext
{
    inline void AskForTheEnginesFramebuffer()
    {
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_COMPATIBILITY);
    }
}
