#include "engine/core/shared_library.h"

#include <dlfcn.h>

namespace brasslyn {

SharedLibrary::SharedLibrary(const char* soname) : soname_(soname) {
    // RTLD_LOCAL keeps its symbols out of the global scope; it is never closed (the GLib type
    // system and libcurl's global state cannot be unloaded safely).
    handle_ = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        const char* why = dlerror();
        error_ = soname_ + " is not installed or cannot be loaded (" + (why ? why : "unknown error") + ")";
    }
}

void* SharedLibrary::Find(const char* name) {
    if (!handle_) return nullptr;
    dlerror();
    void* symbol = dlsym(handle_, name);
    if (!symbol && error_.empty())
        error_ = soname_ + " has no " + name + "; it is too old or not the right library";
    return symbol;
}

}  // namespace brasslyn
