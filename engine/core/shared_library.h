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

// A table of a library's functions, opened and filled once for the process, on the first call
// from each place that asks (thread-safe). bind(lib, table) binds every entry and may then start
// the library; it returns why starting failed, or "". Returns nullptr when the library is missing,
// lacks a function or did not start, and then *why (when given) says so in words for the log.
template <class Table, class Bind>
const Table* OpenTableOnce(const char* soname, Bind bind, std::string* why) {
    struct Loaded {
        Table table{};
        std::string error;
    };
    static const Loaded loaded = [&] {
        Loaded l;
        SharedLibrary lib(soname);
        std::string notStarted = bind(lib, l.table);
        l.error = lib.ok() ? notStarted : lib.error();
        return l;
    }();
    if (loaded.error.empty()) return &loaded.table;
    if (why) *why = loaded.error;
    return nullptr;
}

}  // namespace brasslyn
