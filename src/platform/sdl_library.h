// The SDL functions the window uses, looked up in the SDL library when a window is first
// opened, so that headless runs and conversions load no window, sound or X libraries.
#pragma once
#include <SDL.h>

#include <string>

namespace kesto {

#define KESTO_SDL_FUNCTIONS(X)                                                              \
    X(CloseAudioDevice) X(CreateRenderer) X(CreateTexture) X(CreateWindow) X(Delay)        \
    X(DestroyRenderer) X(DestroyTexture) X(DestroyWindow) X(GetDisplayUsableBounds)        \
    X(GetCurrentVideoDriver) X(GetError) X(GetMouseFocus) X(GetMouseState) X(GetQueuedAudioSize) X(GetRendererOutputSize) X(GetTicks)                 \
    X(GetWindowFromID) X(GetWindowSize) X(Init) X(InitSubSystem) X(LockTexture)            \
    X(OpenAudioDevice) X(PauseAudioDevice) X(PollEvent) X(PushEvent) X(QueueAudio) X(Quit) \
    X(RenderClear) X(RenderCopy) X(RenderPresent) X(SetHint) X(SetRelativeMouseMode) X(SetRenderDrawColor)         \
    X(SetWindowMinimumSize) X(ShowCursor) X(StartTextInput) X(UnlockTexture) X(WaitEvent)  \
    X(WaitEventTimeout) X(WarpMouseInWindow) X(WasInit) X(getenv)

// sdl.CreateWindow(...) calls SDL_CreateWindow.
struct SdlLibrary {
#define KESTO_SDL_MEMBER(name) decltype(&SDL_##name) name = nullptr;
    KESTO_SDL_FUNCTIONS(KESTO_SDL_MEMBER)
#undef KESTO_SDL_MEMBER
};
inline SdlLibrary sdl;

// Loads the library once; false with a message when it or one of the functions is missing.
bool loadSdlLibrary(std::string& error);

}  // namespace kesto
