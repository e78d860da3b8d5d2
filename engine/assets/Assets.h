// The game's data files: shaders, compute programs and the UI font, read through one layer over
// SDL's file access (SDL_RWops). A data file is named by a relative asset path with '/' separators,
// e.g. "engine/render/shaders/Lit.glsl", "game/ocean/FFT.comp", "fonts/DejaVuSans.ttf". On a phone
// SDL reads such a path from the APK's assets folder, which holds the files under exactly these
// paths; on the desktop the layer looks the path up under its roots, in order:
//   fonts/...  the system's DejaVu folder (package fonts-dejavu-core)
//   ...        the source tree, then the executable's folder
// An absolute path is read as it stands (tests' temporary files).
//
// A missing file gets the same one error line whoever asked, naming the path, where it was looked
// for and what the game does without it:
//   "Missing asset fonts/DejaVuSans.ttf (looked in /usr/share/fonts/truetype/dejavu): texts are not drawn"
// and the caller carries on without it (a fallback shader, no text, no sea); nothing stops.
//
// Nothing else in the code base opens a data file: scripts/check-layers fails the build on file
// reading outside engine/assets.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets {
public:
    // The whole file as bytes. False when it is missing or unreadable, after the one error line
    // ending in `consequence`.
    static bool Read(const std::string& path, std::string& out, std::string_view consequence);
    static bool Read(const std::string& path, std::vector<uint8_t>& out, std::string_view consequence);
    // Whether the file can be read; logs nothing.
    static bool Exists(const std::string& path);
    // The line a missing file gets (what Read logs).
    static std::string MissingLine(const std::string& path, std::string_view consequence);

    // Desktop roots: paths starting with `prefix` are looked up as `directory` + the rest.
    struct Root {
        std::string prefix;     // "" matches every path
        std::string directory;  // "" reads the path itself (a phone: SDL maps it into the APK)
    };
    static std::vector<Root> Roots();
    // Where `path` would be read from, in the order tried.
    static std::vector<std::string> Candidates(const std::string& path);
};

}  // namespace engine
