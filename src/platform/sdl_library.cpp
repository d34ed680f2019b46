/*
 * Opens SDL 2 at run time and fills the global function table that the window code calls through,
 * either completely or not at all.
 */
#include "platform/sdl_library.h"

#include <dlfcn.h>

namespace kesto {

bool loadSdlLibrary(std::string& error) {
    // Set only after every lookup succeeded, so a failed load is tried afresh on the next call.
    static void* library = nullptr;
    if (library) return true;
    void* handle = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        error = std::string("cannot open a window: the SDL 2 library is missing (") +
                (why ? why : "libSDL2-2.0.so.0") + ")";
        return false;
    }
    // Filled aside: a name missing halfway through leaves the global table untouched.
    SdlLibrary found;
#define KESTO_SDL_LOOKUP(name)                                                        \
    found.name = reinterpret_cast<decltype(found.name)>(dlsym(handle, "SDL_" #name)); \
    if (!found.name) {                                                                \
        error = "cannot open a window: the SDL library lacks SDL_" #name;             \
        dlclose(handle);                                                              \
        return false;                                                                 \
    }
    KESTO_SDL_FUNCTIONS(KESTO_SDL_LOOKUP)
#undef KESTO_SDL_LOOKUP
    sdl = found;
    // The handle stays open, since the table's pointers are valid only while the library is
    // loaded.
    library = handle;
    return true;
}

}  // namespace kesto
