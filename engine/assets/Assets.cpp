/*
 * Resolves an asset path to an ordered list of candidate files and loads the first one that SDL
 * can read whole. Roots supplies the folders, Candidates joins the path to each root whose prefix
 * matches, and both Read overloads run the same template over that list. When no candidate loads,
 * one error line is logged, built from the same roots the search used. Nothing is cached: the
 * roots are worked out again on every lookup.
 */
#include "engine/assets/Assets.h"

#include <SDL.h>

#include "engine/log/Log.h"

namespace engine {

namespace {
bool IsAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }

std::string JoinPath(const std::string& directory, std::string_view rest) {
    if (directory.empty()) return std::string(rest);
    return directory + (directory.back() == '/' ? "" : "/") + std::string(rest);
}

// One whole file through SDL: on a phone a relative path is read from the APK's assets.
template <class Buffer>
bool ReadWhole(const std::string& file, Buffer& out) {
    SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
    if (!rw) return false;
    const Sint64 size = SDL_RWsize(rw);
    // SDL reports a negative size on failure, which must not reach resize as a huge unsigned
    // number. An empty file is a success with an empty buffer.
    bool ok = size >= 0;
    if (ok) {
        out.resize(size_t(size));
        size_t done = 0;
        while (done < out.size()) {
            const size_t n = SDL_RWread(rw, out.data() + done, 1, out.size() - done);
            // A read may return fewer bytes than asked, so the loop continues; zero means end or
            // error and must stop it, or it would spin.
            if (n == 0) break;
            done += n;
        }
        ok = done == out.size();
    }
    SDL_RWclose(rw);
    return ok;
}

template <class Buffer>
bool ReadAsset(const std::string& path, Buffer& out, std::string_view consequence) {
    for (const std::string& file : Assets::Candidates(path))
        if (ReadWhole(file, out)) return true;
    // A candidate that failed halfway may have left bytes behind; on false the caller gets an
    // empty buffer.
    out.clear();
    Log::Error(Assets::MissingLine(path, consequence));
    return false;
}
}  // namespace

std::vector<Assets::Root> Assets::Roots() {
#ifdef __ANDROID__
    return {Root{"", ""}};
#else
    // Order is priority. "fonts/A.ttf" matches both prefixes, so it is tried as A.ttf in the font
    // folder, then as fonts/A.ttf under the source tree.
    std::vector<Root> roots = {Root{"fonts/", NIGHTSHORE_FONT_DIR}, Root{"", NIGHTSHORE_SOURCE_DIR}};
    if (char* base = SDL_GetBasePath()) {
        std::string dir = base;
        // The string from SDL_GetBasePath belongs to the caller.
        SDL_free(base);
        while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
        roots.push_back(Root{"", dir});
    }
    return roots;
#endif
}

std::vector<std::string> Assets::Candidates(const std::string& path) {
    if (IsAbsolute(path)) return {path};
    std::vector<std::string> files;
    for (const Root& root : Roots())
        if (path.compare(0, root.prefix.size(), root.prefix) == 0)
            files.push_back(JoinPath(root.directory, std::string_view(path).substr(root.prefix.size())));
    return files;
}

std::string Assets::MissingLine(const std::string& path, std::string_view consequence) {
    std::string where;
    if (IsAbsolute(path)) where = "no such file";
    else
        for (const Root& root : Roots())
            if (path.compare(0, root.prefix.size(), root.prefix) == 0)
                where += (where.empty() ? "looked in " : ", ") +
                         (root.directory.empty() ? std::string("the app's assets") : root.directory);
    return "Missing asset " + path + " (" + where + "): " + std::string(consequence);
}

bool Assets::Read(const std::string& path, std::string& out, std::string_view consequence) {
    return ReadAsset(path, out, consequence);
}

bool Assets::Read(const std::string& path, std::vector<uint8_t>& out, std::string_view consequence) {
    return ReadAsset(path, out, consequence);
}

bool Assets::Exists(const std::string& path) {
    for (const std::string& file : Candidates(path))
        if (SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb")) {
            SDL_RWclose(rw);
            return true;
        }
    return false;
}

}  // namespace engine
