// The SDL functions the window uses, looked up in the SDL library when a window is first
// opened, so that headless runs and conversions load no window, sound or X libraries.
#pragma once
#include <SDL.h>

#include <string>

namespace kesto {

#define KESTO_SDL_FUNCTIONS(X)                                                              \
    X(CloseAudioDevice) X(ConvertPixels) X(CreateWindow) X(Delay) X(DestroyWindow)         \
    X(FillRects) X(GetCurrentVideoDriver) X(GetDisplayUsableBounds) X(GetError)            \
    X(GetMouseFocus) X(GetMouseState) X(GetQueuedAudioSize) X(GetTicks) X(GetWindowFromID) \
    X(GetWindowSize) X(GetWindowSurface) X(Init) X(InitSubSystem) X(LockSurface) X(MapRGB) \
    X(OpenAudioDevice) X(PauseAudioDevice) X(PollEvent) X(PushEvent) X(QueueAudio) X(Quit) \
    X(QuitSubSystem) X(SetHint) X(SetRelativeMouseMode) X(SetWindowMinimumSize)            \
    X(SetWindowSize) X(ShowCursor) X(StartTextInput) X(UnlockSurface) X(UpdateWindowSurface) \
    X(UpdateWindowSurfaceRects) X(WaitEvent) X(WaitEventTimeout) X(WarpMouseInWindow)      \
    X(WasInit) X(getenv)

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
