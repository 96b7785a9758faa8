/*
 * Keeps a table of named handlers per class, filled through AddUiHandler and searched by class and
 * method name.
 */
#include "engine/ui/ui_handlers.h"

#include <map>
#include <vector>

namespace brasslyn {

namespace {

// Class metadata like the class registry: filled by static initialisers, read-only afterwards.
std::map<const ClassInfo*, std::vector<UiHandler>>& Table() {
    // Created on first use, so static initialisers in other files can register in any order.
    static std::map<const ClassInfo*, std::vector<UiHandler>> table;
    return table;
}

}  // namespace

bool AddUiHandler(const ClassInfo& cls, UiHandler handler) {
    Table()[&cls].push_back(std::move(handler));
    return true;
}

const UiHandler* FindUiHandler(const ClassInfo& cls, std::string_view method) {
    // The search starts at the class itself, so its own handler wins over a base's of the same
    // name.
    for (const ClassInfo* c = &cls; c; c = c->base) {
        auto it = Table().find(c);
        if (it == Table().end()) continue;
        for (const UiHandler& h : it->second)
            if (h.method == method) return &h;
    }
    return nullptr;
}

}  // namespace brasslyn
