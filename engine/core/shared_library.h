#pragma once
// A system library opened by its soname when a feature first needs it, so the game starts without
// paying for libraries (and their chains of dependencies) that a run may never use. The library
// stays loaded until the process ends.
#include <string>

namespace brasslyn {

class SharedLibrary {
  public:
    // Opens `soname` (e.g. "libnotify.so.4"); on failure valid() is false and error() says why.
    explicit SharedLibrary(const char* soname);
    bool valid() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    // Looks up every symbol through this, then checks ok(): the first missing one is named in error().
    template <class F>
    void Bind(F*& out, const char* name) {
        out = reinterpret_cast<F*>(Find(name));
    }
    bool ok() const { return valid() && error_.empty(); }

  private:
    void* Find(const char* name);
    void* handle_ = nullptr;
    std::string soname_, error_;
};

}  // namespace brasslyn
