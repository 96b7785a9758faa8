/*
 * Loads a world's data assets on demand and keeps them for the store's lifetime. Find looks among
 * the loaded assets and falls back to Load, which creates the object through its ClassInfo, reads
 * its fields and records it under its name. Reading a field that names another asset comes back to
 * Find through FindAssetForField, so loads nest, and loading_ stops a circle. FirstOfClass adds a
 * cache by class on top.
 */
#include "engine/content/asset_store.h"

#include <algorithm>

#include "engine/content/content_library.h"
#include "engine/core/reflect_json.h"
#include "engine/core/world.h"
#include "engine/scene/layout.h"

namespace brasslyn {

const ClassInfo& DataAsset::StaticClass() {
    static ClassInfo* info = [] {
        auto* i = new ClassInfo{"DataAsset", nullptr};
        ClassRegistry::Get().Add(i);
        return i;
    }();
    return *info;
}

DataAsset* detail::FindAssetForField(LoadContext& ctx, const std::string& name) {
    World* w = ctx.world ? ctx.world : World::Current();
    return w ? w->assets().Find(name) : nullptr;
}

DataAsset* detail::ReadAssetField(const Json& j, LoadContext& ctx, const std::string& path,
                                  std::string& name) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) return nullptr;
    if (!j.is_string()) {
        ctx.Error(path, "expected a data asset name");
        return nullptr;
    }
    // Set before the lookup, so the caller has the name even when no such asset is found.
    name = j.get<std::string>();
    DataAsset* a = FindAssetForField(ctx, name);
    if (!a) ctx.Error(path, "no such data asset: " + name);
    return a;
}

void detail::WriteAssetField(OrderedJson& j, const DataAsset* asset) {
    j = asset ? OrderedJson(asset->name) : OrderedJson(nullptr);
}

void DataAsset::ReadFields(JsonReader& r) {
    VisitFields(r);
}
void DataAsset::WriteFields(JsonWriter& w) {
    VisitFields(w);
}
void DataAsset::VisitRefs(RefVisitor& v) {
    VisitFields(v);
}

DataAsset* AssetStore::Add(std::unique_ptr<DataAsset> asset) {
    DataAsset* raw = asset.get();
    // The braces are evaluated left to right, so the name is copied before the asset is moved
    // away.
    loaded_.push_back({asset->name, std::move(asset)});
    return raw;
}

DataAsset* AssetStore::FirstOfClass(const ClassInfo& cls) {
    for (const FirstFound& f : firstOfClass_)
        if (f.cls == &cls) return f.asset;
    DataAsset* found = SearchFirstOfClass(cls);
    // A miss is not cached, because Add may supply the class later.
    if (found) firstOfClass_.push_back({&cls, found});
    return found;
}

DataAsset* AssetStore::SearchFirstOfClass(const ClassInfo& cls) {
    for (auto& l : loaded_)
        if (l.asset && &l.asset->Class() == &cls) return l.asset.get();
    // Entries are tried in library order; one that fails to load yields nullptr and the next is
    // tried.
    if (const ContentLibrary* lib = world_->content())
        for (auto& entry : lib->assetEntries())
            if (entry.className == cls.name)
                if (DataAsset* a = Find(entry.name)) return a;
    return nullptr;
}

DataAsset* AssetStore::Find(const std::string& name) {
    for (auto& l : loaded_)
        if (l.name == name) return l.asset.get();
    return Load(name, nullptr);
}

DataAsset* AssetStore::Load(const std::string& name, std::vector<ContentError>* errors) {
    const ContentLibrary* lib = world_->content();
    if (!lib) return nullptr;
    auto entry = std::find_if(lib->assetEntries().begin(), lib->assetEntries().end(),
                              [&](auto& e) { return e.name == name; });
    if (entry == lib->assetEntries().end()) return nullptr;
    // If a names b and b names a, the inner request for a ends here with nullptr.
    if (std::find(loading_.begin(), loading_.end(), name) != loading_.end()) return nullptr;
    std::vector<ContentError> local;
    auto& errs = errors ? *errors : local;
    const ClassInfo* cls = ClassRegistry::Get().Find(entry->className);
    std::unique_ptr<DataAsset> asset;
    if (!cls || !cls->createAsset) {
        errs.push_back({entry->file, "/class", "no data asset class named " + entry->className});
    } else {
        loading_.push_back(name);
        asset.reset(cls->createAsset());
        asset->name = name;
        // The entry was indexed from this very document, so the pointer is not null.
        const nlohmann::json& doc = *lib->Document(entry->file);
        LoadContext ctx;
        ctx.file = entry->file;
        ctx.world = world_;
        ctx.resolveTemplatesNow = errors != nullptr;  // loaded for the content check
        static const nlohmann::json kEmpty = nlohmann::json::object();
        JsonReader reader(doc.contains("fields") ? doc["fields"] : kEmpty, ctx, "/fields");
        asset->ReadFields(reader);
        ResolvePendingRefs(*world_, ctx, {}, false);
        loading_.pop_back();
        errs.insert(errs.end(), ctx.errors.begin(), ctx.errors.end());
        asset->OnLoaded();
    }
    // local is filled when the caller passed no list; otherwise the problems went to that list and
    // nothing is logged here.
    for (auto& e : local) Debug::LogError("{}", e.ToString());
    DataAsset* raw = asset.get();
    // A failed load is recorded too, with an empty pointer, so later calls to Find return nullptr
    // without trying and logging again.
    loaded_.push_back({name, std::move(asset)});
    return raw;
}

std::vector<ContentError> AssetStore::LoadAll() {
    std::vector<ContentError> errors;
    const ContentLibrary* lib = world_->content();
    if (!lib) return errors;
    for (auto& entry : lib->assetEntries()) {
        bool done =
            std::any_of(loaded_.begin(), loaded_.end(), [&](auto& l) { return l.name == entry.name; });
        if (!done) Load(entry.name, &errors);
    }
    return errors;
}

}  // namespace brasslyn
