/*
 * Turns a content folder into documents, sprites and clips held in memory, and answers lookups by
 * name. Load lists and sorts the files, reads them on several threads, merges the results in path
 * order while building the fingerprint, and then has Index derive the scene list, the asset list
 * and the sprite settings. Documents that Index does not need may stay as text in held_; Document,
 * documents and ParseRemaining parse them later through ParseHeld, which moves them to documents_.
 * The parsing_ lock guards that move, which happens inside const methods.
 */
#include "engine/content/content_library.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <thread>

#include "engine/core/log.h"
#include "engine/core/reflect_json.h"
#include "engine/core/text_guard.h"
#include "engine/core/world.h"

namespace fs = std::filesystem;

namespace brasslyn {

namespace {

// Reads just the first 24 bytes: the 8-byte signature, then the length and type of the first chunk
// (4 bytes each), then width and height. A shorter file or another signature gives false, and the
// pixel data is not looked at.
bool ReadPngSize(const fs::path& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    unsigned char header[24];
    if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (!std::equal(kSignature, kSignature + 8, header)) return false;
    auto be32 = [&](int at) {
        // PNG stores numbers with the high byte first: 0, 0, 1, 44 gives 256 + 44 = 300.
        return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = be32(16);
    height = be32(20);
    return width > 0 && height > 0;
}

// Walks the RIFF chunks until the data chunk, taking the format from the fmt chunk on the way and
// stepping over others. Running out of file before a data chunk gives false.
bool ReadWavInfo(const fs::path& path, AudioClip& clip) {
    std::ifstream in(path, std::ios::binary);
    char riff[12];
    if (!in.read(riff, 12) || std::string(riff, 4) != "RIFF" || std::string(riff + 8, 4) != "WAVE")
        return false;
    int bitsPerSample = 16;
    while (in) {
        char id[4];
        uint32_t size = 0;
        if (!in.read(id, 4) || !in.read(reinterpret_cast<char*>(&size), 4)) break;
        std::string chunk(id, 4);
        if (chunk == "fmt ") {
            unsigned char fmt[16];
            if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return false;
            clip.channels = fmt[2] | (fmt[3] << 8);
            clip.frequency = fmt[4] | (fmt[5] << 8) | (fmt[6] << 16) | (fmt[7] << 24);
            bitsPerSample = fmt[14] | (fmt[15] << 8);
            // 16 bytes of the chunk are read already, and chunks are padded to an even length: a
            // size of 18 skips 2, a size of 17 skips 1 and the pad byte.
            in.seekg(size - 16 + (size & 1), std::ios::cur);
        } else if (chunk == "data") {
            // Two channels of 16 bits make 4 bytes a frame, so 176400 bytes of data count as 44100
            // samples, one per frame whatever the channels. The max keeps the divisor above zero.
            int frameBytes = std::max(1, clip.channels * bitsPerSample / 8);
            clip.samples = size / frameBytes;
            return clip.frequency > 0;
        } else {
            in.seekg(size + (size & 1), std::ios::cur);
        }
    }
    return false;
}

std::string WithoutExtension(const std::string& rel) {
    auto dot = rel.rfind('.');
    return dot == std::string::npos ? rel : rel.substr(0, dot);
}

// Every regular file below dir (symbolic links to files too, not to folders), as paths relative to
// the content root. Read with the directory calls themselves: a file's kind comes with its name, so
// the walk costs one open a folder, which std::filesystem's iterator took several times over.
void ListFiles(int dirFd, const std::string& prefix, std::vector<std::string>& out) {
    // From here the stream owns dirFd and closedir closes it; when fdopendir fails, the descriptor
    // is still ours to close.
    DIR* dir = fdopendir(dirFd);
    if (!dir) {
        close(dirFd);
        return;
    }
    while (dirent* entry = readdir(dir)) {
        const char* name = entry->d_name;
        if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0) continue;
        bool isDir = entry->d_type == DT_DIR, isFile = entry->d_type == DT_REG;
        // Some file systems leave the kind unknown, and a link's own kind says nothing of its
        // target, so both need a stat.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK) {
            struct stat st {};
            if (fstatat(dirfd(dir), name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
            isDir = S_ISDIR(st.st_mode);
            // The second call follows the link and overwrites st, so isDir has to be set before
            // it. A link to a folder ends up neither file nor folder, which keeps the walk out of
            // link circles.
            isFile = S_ISREG(st.st_mode) ||
                     (S_ISLNK(st.st_mode) && fstatat(dirfd(dir), name, &st, 0) == 0 && S_ISREG(st.st_mode));
        }
        if (isFile) {
            out.push_back(prefix + name);
        } else if (isDir) {
            // The recursive call takes over child. A folder that cannot be opened is left out
            // without an error.
            int child = openat(dirfd(dir), name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (child >= 0) ListFiles(child, prefix + name + "/", out);
        }
    }
    closedir(dir);
}

// The order of paths compared folder by folder ("a/b" before "a-b"), as paths compare.
bool PathOrder(const std::string& a, const std::string& b) {
    size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        if (a[i] == b[i]) continue;
        // A plain comparison would put the dash first, since its code is below the slash's. The
        // slash has to rank lowest to keep a folder's files together.
        if (a[i] == '/') return true;
        if (b[i] == '/') return false;
        return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
    }
    return a.size() < b.size();
}

// The documents the index reads (the build list, data assets, sprite settings): parsed while
// loading whichever way the others are.
bool IndexReads(const std::string& rel) {
    // Index walks documents_ without looking in held_, so a kind of document it reads there has to
    // be listed here. The 12 is the length of sprites.json.
    return rel == "scenes/build.json" || rel.rfind("data/", 0) == 0 ||
           (rel.size() >= 12 && rel.compare(rel.size() - 12, 12, "sprites.json") == 0);
}

// On failure error is set and a null value returned. Callers must test error, because a document
// consisting of the word null also parses to a null value.
nlohmann::json ParseDocument(const std::string& rel, const std::string& text,
                             std::optional<ContentError>& error) {
    // Checked on the text, before a parsed document is walked (copied, read, dumped) by recursion.
    if (auto deep = CheckJsonDepth(text)) {
        error = ContentError{rel, "", "not accepted: " + *deep};
        return nullptr;
    }
    try {
        // The flags ask for exceptions and for comments in the JSON to be skipped.
        return nlohmann::json::parse(text, nullptr, true, true);
    } catch (const nlohmann::json::parse_error& e) {
        // what() reads "[json.exception.parse_error.101] parse error at line 3, column 1: ..."
        std::string what = e.what();
        auto bracket = what.find("] ");
        error = ContentError{
            rel, "", "not valid JSON: " + (bracket == std::string::npos ? what : what.substr(bracket + 2))};
        return nullptr;
    }
}

constexpr unsigned kLoadThreads = 8;
constexpr size_t kFilesPerThread = 16;  // fewer files are not worth a thread

// One file of the content folder, read on its own (any thread).
struct LoadedFile {
    enum class Kind { Other, Document, Sprite, Clip } kind = Kind::Other;
    std::string rel;
    std::string text;  // a document left to parse on first use
    bool parsed = false;
    nlohmann::json doc;
    Sprite sprite;
    AudioClip clip;
    std::optional<ContentError> error;
    size_t hash = 0;  // of what the file gives the game: a document's text, a picture's size, a clip's format
};

// Reads one file and touches nothing shared, so threads can run it side by side. The extension
// decides the kind; a file of another kind keeps hash 0 and adds its path alone to the
// fingerprint.
LoadedFile LoadFile(const std::string& root, const std::string& rel, ContentLibrary::Parse parse) {
    LoadedFile f;
    f.rel = rel;
    std::string path = root + (root.ends_with('/') ? "" : "/") + rel;
    std::string ext = fs::path(rel).extension().string();
    if (ext == ".json") {
        f.kind = LoadedFile::Kind::Document;
        std::ifstream in(path, std::ios::binary | std::ios::ate);
        std::string text;
        // Opened at the end, so tellg gives the size, or -1 when the file did not open. The text
        // then stays empty and fails later as invalid JSON.
        if (std::streamoff size = in.tellg(); size > 0) {  // one read, not a character at a time
            text.resize(static_cast<size_t>(size));
            in.seekg(0);
            in.read(text.data(), size);
            text.resize(static_cast<size_t>(in.gcount()));
        }
        f.hash = std::hash<std::string>{}(text);
        if (parse == ContentLibrary::Parse::Everything || IndexReads(rel)) {
            f.doc = ParseDocument(rel, text, f.error);
            f.parsed = true;
        } else {
            f.text = std::move(text);
        }
    } else if (ext == ".png") {
        f.kind = LoadedFile::Kind::Sprite;
        f.sprite.name = WithoutExtension(rel);
        f.sprite.file = path;
        if (!ReadPngSize(path, f.sprite.width, f.sprite.height))
            f.error = ContentError{rel, "", "not a PNG image"};
        f.hash =
            std::hash<std::string>{}(std::to_string(f.sprite.width) + "x" + std::to_string(f.sprite.height));
    } else if (ext == ".wav") {
        f.kind = LoadedFile::Kind::Clip;
        f.clip.name = WithoutExtension(rel);
        f.clip.file = path;
        if (!ReadWavInfo(path, f.clip)) f.error = ContentError{rel, "", "not a PCM WAV file"};
        f.hash =
            std::hash<std::string>{}(std::to_string(f.clip.channels) + " " +
                                     std::to_string(f.clip.frequency) + " " + std::to_string(f.clip.samples));
    }
    return f;
}

}  // namespace

std::shared_ptr<ContentLibrary> ContentLibrary::Empty() {
    return std::make_shared<ContentLibrary>();
}

// Problems go to errors and a library comes back in each case, empty if the folder is missing. The
// calling thread works beside the helpers, and the merge after the joins runs on it alone.
std::shared_ptr<ContentLibrary> ContentLibrary::Load(const std::string& root,
                                                     std::vector<ContentError>& errors, Parse parse) {
    auto lib = std::make_shared<ContentLibrary>();
    lib->root_ = root;
    std::error_code ec;
    if (!fs::is_directory(root, ec)) {
        errors.push_back({root, "", "the content folder does not exist"});
        return lib;
    }
    std::vector<std::string> files;
    if (int rootFd = open(root.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); rootFd >= 0)
        ListFiles(rootFd, "", files);
    std::sort(files.begin(), files.end(), PathOrder);
    // Reading (and parsing) the files is most of a cold start: a few threads share the files, and
    // the results are taken in file order, so errors and documents come out as a single thread's would.
    std::vector<LoadedFile> loaded(files.size());
    std::atomic<size_t> next{0};
    auto work = [&] {
        // Each index is handed out once, and loaded already has its full size, so threads write to
        // separate elements without a lock.
        for (size_t i = next++; i < files.size(); i = next++) loaded[i] = LoadFile(root, files[i], parse);
    };
    unsigned helpers =
        std::min<unsigned>(kLoadThreads, std::max(1u, std::thread::hardware_concurrency())) - 1;
    // With 100 files on 16 cores, 7 helpers are allowed but 100 / 16 leaves 6, plus the calling
    // thread. Below 16 files there are no helpers.
    helpers = static_cast<unsigned>(std::min<size_t>(helpers, files.size() / kFilesPerThread));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
    for (LoadedFile& f : loaded) {
        // A document's text decides whether it parses, so its hash stands for both whichever way it
        // is parsed: the fingerprint is the same for both ways of loading.
        bool failed = f.kind != LoadedFile::Kind::Document && f.error.has_value();
        // The multiplication after each step makes the order count, so the sorted file list is
        // what keeps the fingerprint independent of the order in which folders list their files.
        for (size_t h : {std::hash<std::string>{}(f.rel), f.hash, size_t{failed}})
            lib->fingerprint_ = (lib->fingerprint_ ^ h) * 1099511628211ull;
        if (f.error) {
            errors.push_back(std::move(*f.error));
        } else if (f.kind == LoadedFile::Kind::Document) {
            if (f.parsed)
                lib->documents_[f.rel] = std::move(f.doc);
            else
                lib->held_[f.rel] = std::move(f.text);
        } else if (f.kind == LoadedFile::Kind::Sprite) {
            lib->sprites_[f.sprite.name] = std::move(f.sprite);
        } else if (f.kind == LoadedFile::Kind::Clip) {
            lib->clips_[f.clip.name] = std::move(f.clip);
        }
    }
    // Needs the sprites and documents in place, as sprites.json settings are written into sprites
    // already stored.
    lib->Index(errors);
    // A folder without a build list is not game content at all (a wrong --content, an empty folder).
    if (!lib->Document("scenes/build.json"))
        errors.push_back({"scenes/build.json", "", "missing: " + root + " holds no game content"});
    return lib;
}

void ContentLibrary::AddDocument(const std::string& relativePath, nlohmann::json doc) {
    {
        // The scope ends before Index, which takes the same lock through Document and HasDocument.
        std::lock_guard lock(parsing_);
        held_.erase(relativePath);
        documents_[relativePath] = std::move(doc);
    }
    std::vector<ContentError> ignored;
    Index(ignored);
}

// Rebuilds the lists derived from documents, so it can run again after each AddDocument. The asset
// list starts empty, while the scene list is replaced when there is a build list.
void ContentLibrary::Index(std::vector<ContentError>& errors) {
    assets_.clear();
    // Without a build list on disk the scenes set in code (tests, tools) stay as they are.
    if (auto* build = Document("scenes/build.json")) {
        buildScenes_.clear();
        if (!build->is_array()) {
            errors.push_back(
                {"scenes/build.json", "", "expected an array of {\"index\", \"name\", \"file\"}"});
        } else {
            std::set<int> indices;
            std::set<std::string> names;
            size_t duplicates = 0;
            constexpr size_t kDuplicatesListed = 10;
            for (size_t i = 0; i < build->size(); ++i) {
                const auto& e = (*build)[i];
                std::string path = "/" + std::to_string(i);
                // value() gives null for a missing key, so a missing field and one of the wrong
                // type fail the same test.
                if (!e.is_object() || !e.value("index", nlohmann::json()).is_number_integer() ||
                    !e.value("name", nlohmann::json()).is_string() ||
                    !e.value("file", nlohmann::json()).is_string()) {
                    errors.push_back({"scenes/build.json", path, "expected {\"index\", \"name\", \"file\"}"});
                    continue;
                }
                const auto& index = e["index"];
                // Large unsigned values are compared as uint64_t: 18446744073709551615 read as
                // int64_t would turn into -1. The upper limit also makes the later conversion to
                // int exact.
                bool inRange = index.is_number_unsigned()
                                   ? index.get<uint64_t>() <= 1'000'000
                                   : index.get<int64_t>() >= 0 && index.get<int64_t>() <= 1'000'000;
                if (!inRange) {
                    errors.push_back(
                        {"scenes/build.json", path + "/index", "expected a build index from 0 to 1000000"});
                    continue;
                }
                SceneEntry entry{index.get<int>(), e["name"].get<std::string>(),
                                 e["file"].get<std::string>()};
                // A scene listed twice is a mistake; the list keeps the first and says how many more.
                if (!indices.insert(entry.buildIndex).second || !names.insert(entry.name).second) {
                    // With 13 duplicates, 10 are listed one by one and the closing line says 3
                    // more.
                    if (++duplicates <= kDuplicatesListed)
                        errors.push_back({"scenes/build.json", path,
                                          "scene listed twice (index " + std::to_string(entry.buildIndex) +
                                              ", name \"" + entry.name + "\")"});
                    continue;
                }
                // The entry is kept although its layout is missing. HasDocument looks without
                // parsing, so a held layout stays held.
                if (!HasDocument(entry.file))
                    errors.push_back({"scenes/build.json", path + "/file", "no such layout: " + entry.file});
                buildScenes_.push_back(entry);
            }
            if (duplicates > kDuplicatesListed)
                errors.push_back(
                    {"scenes/build.json", "",
                     std::to_string(duplicates - kDuplicatesListed) + " more scenes listed twice"});
            if (buildScenes_.empty())
                errors.push_back({"scenes/build.json", "", "the build list names no scene"});
            else if (!SceneByIndex(0))
                errors.push_back({"scenes/build.json", "", "no start scene: nothing has build index 0"});
        }
    }
    // Sprite pivots and pixel densities other than the defaults come from sprites.json files
    // beside the art: {"body": {"pivot": [0.5, 0.2]}}.
    for (auto& [rel, doc] : documents_) {
        if (rel.rfind("data/", 0) == 0) {
            if (!doc.is_object() || !doc.contains("class") || !doc["class"].is_string()) {
                errors.push_back({rel, "/class", "a data asset needs its class name"});
                continue;
            }
            // Cuts the leading data/ and the extension: data/items/lamp.json is named items/lamp.
            assets_.push_back({WithoutExtension(rel.substr(5)), doc["class"].get<std::string>(), rel});
        }
        if (rel.size() >= 12 && rel.compare(rel.size() - 12, 12, "sprites.json") == 0)
            IndexSpriteSettings(rel, doc, errors);
    }
}

void ContentLibrary::IndexSpriteSettings(const std::string& rel, const nlohmann::json& doc,
                                         std::vector<ContentError>& errors) {
    if (!doc.is_object()) {
        errors.push_back({rel, "", "expected {\"PICTURE\": {\"pivot\": [x, y], \"pixelsPerUnit\": N}}"});
        return;
    }
    auto finite = [](const nlohmann::json& v) { return v.is_number() && std::isfinite(v.get<double>()); };
    // art/sprites.json gives art/, so its key body stands for the sprite art/body.
    std::string dir = rel.substr(0, rel.size() - 12);
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        const std::string path = "/" + it.key();
        auto s = sprites_.find(dir + it.key());
        if (s == sprites_.end()) {
            errors.push_back({rel, path, "no such picture: " + dir + it.key()});
            continue;
        }
        const auto& v = it.value();
        if (!v.is_object()) {
            errors.push_back(
                {rel, path,
                 "expected {\"pivot\": [x, y], \"pixelsPerUnit\": N}, found " + detail::JsonTypeName(v)});
            continue;
        }
        // Each setting is judged on its own: a bad pivot is reported and leaves the old one, and
        // pixelsPerUnit is still read.
        if (v.contains("pivot")) {
            const auto& p = v["pivot"];
            if (p.is_array() && p.size() == 2 && finite(p[0]) && finite(p[1]))
                s->second.pivot = {p[0].get<float>(), p[1].get<float>()};
            else
                errors.push_back({rel, path + "/pivot", "expected [x, y] (two numbers), found " + p.dump()});
        }
        if (v.contains("pixelsPerUnit")) {
            const auto& ppu = v["pixelsPerUnit"];
            if (finite(ppu) && ppu.get<double>() > 0 && ppu.get<double>() <= 1e6)
                s->second.pixelsPerUnit = ppu.get<float>();
            else
                errors.push_back(
                    {rel, path + "/pixelsPerUnit", "expected a number above 0, found " + ppu.dump()});
        }
        for (auto field = v.begin(); field != v.end(); ++field)
            if (field.key() != "pivot" && field.key() != "pixelsPerUnit")
                errors.push_back({rel, path + "/" + field.key(), "unknown setting (pivot, pixelsPerUnit)"});
    }
}

// Moves one document from held_ to documents_. The caller holds parsing_, and its iterator is no
// longer valid afterwards. Without an errors list a parse problem goes to the log.
const nlohmann::json* ContentLibrary::ParseHeld(std::map<std::string, std::string>::iterator held,
                                                std::vector<ContentError>* errors) const {
    std::optional<ContentError> error;
    nlohmann::json doc = ParseDocument(held->first, held->second, error);
    // Copied because the erase destroys the key.
    std::string rel = held->first;
    // Erased before the result is examined: a bad document is reported once and is absent from
    // then on, and the loops that run until held_ is empty come to an end.
    held_.erase(held);
    if (error) {
        if (errors)
            errors->push_back(std::move(*error));
        else
            Debug::LogError("{}", error->ToString());
        return nullptr;
    }
    // std::map leaves its elements where they are when others are added, so pointers given out
    // earlier stay good.
    return &documents_.emplace(std::move(rel), std::move(doc)).first->second;
}

// Parses on first request, so a const call may change both maps; the lock covers lookup and parse
// together, and two threads asking for one document parse it once.
const nlohmann::json* ContentLibrary::Document(const std::string& relativePath) const {
    std::lock_guard lock(parsing_);
    if (auto it = documents_.find(relativePath); it != documents_.end()) return &it->second;
    auto held = held_.find(relativePath);
    return held == held_.end() ? nullptr : ParseHeld(held, nullptr);
}

bool ContentLibrary::HasDocument(const std::string& relativePath) const {
    std::lock_guard lock(parsing_);
    return documents_.count(relativePath) != 0 || held_.count(relativePath) != 0;
}

// Once held_ is empty, later lookups add nothing to the map, so callers can walk the returned
// reference without the lock as long as nobody calls AddDocument.
const std::map<std::string, nlohmann::json>& ContentLibrary::documents() const {
    std::lock_guard lock(parsing_);
    while (!held_.empty()) ParseHeld(held_.begin(), nullptr);
    return documents_;
}

std::vector<ContentError> ContentLibrary::ParseRemaining() const {
    std::vector<ContentError> errors;
    std::lock_guard lock(parsing_);
    while (!held_.empty()) ParseHeld(held_.begin(), &errors);
    return errors;
}

const nlohmann::json* ContentLibrary::PrefabDocument(const std::string& name) const {
    return Document("prefabs/" + name + ".json");
}

const Sprite* ContentLibrary::FindSprite(const std::string& name) const {
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

const AudioClip* ContentLibrary::FindClip(const std::string& name) const {
    auto it = clips_.find(name);
    return it == clips_.end() ? nullptr : &it->second;
}

const SceneEntry* ContentLibrary::SceneByIndex(int index) const {
    for (auto& s : buildScenes_)
        if (s.buildIndex == index) return &s;
    return nullptr;
}

const SceneEntry* ContentLibrary::SceneByName(const std::string& name) const {
    for (auto& s : buildScenes_)
        if (s.name == name) return &s;
    return nullptr;
}

namespace {
const ContentLibrary* ContextContent(LoadContext& ctx) {
    // A context without a world falls back to the current one; with neither, lookups find nothing.
    World* w = ctx.world ? ctx.world : World::Current();
    return w ? w->content() : nullptr;
}
}  // namespace

// Null or an empty string means no picture and is no error. A value that is not a string is
// reported and leaves out as it was; an unknown name is reported and sets out to nullptr.
void FieldCodec<const Sprite*>::Read(const Json& j, const Sprite*& out, LoadContext& ctx,
                                     const std::string& path) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) return ctx.Error(path, "expected a picture name");
    const ContentLibrary* lib = ContextContent(ctx);
    out = lib ? lib->FindSprite(j.get<std::string>()) : nullptr;
    if (!out) ctx.Error(path, "no such picture: " + j.get<std::string>());
}

void FieldCodec<const AudioClip*>::Read(const Json& j, const AudioClip*& out, LoadContext& ctx,
                                        const std::string& path) {
    if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) return ctx.Error(path, "expected a sound name");
    const ContentLibrary* lib = ContextContent(ctx);
    out = lib ? lib->FindClip(j.get<std::string>()) : nullptr;
    if (!out) ctx.Error(path, "no such sound: " + j.get<std::string>());
}

// Writes the name that Read looks up, and null for no picture, so a written value can be read
// back.
void FieldCodec<const Sprite*>::Write(OrderedJson& j, const Sprite* const& value, WriteContext&) {
    j = value ? OrderedJson(value->name) : OrderedJson(nullptr);
}

void FieldCodec<const AudioClip*>::Write(OrderedJson& j, const AudioClip* const& value, WriteContext&) {
    j = value ? OrderedJson(value->name) : OrderedJson(nullptr);
}

}  // namespace brasslyn
