// Fills the "{}" placeholders of a display format in order: FormatText("{} / {}", {"12", "90"}).
// Spare placeholders stay as they are; spare values are left out.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace game {

// The same, written into `out` in place: its storage is reused, so a text rewritten often (the
// ammunition count, every shot) allocates nothing once `out` has held one as long.
inline void FormatTextInto(std::string& out, std::string_view format, std::initializer_list<std::string_view> values) {
    out.clear();
    auto value = values.begin();
    size_t i = 0;
    while (i < format.size()) {
        if (value != values.end() && format.compare(i, 2, "{}") == 0) {
            out.append(*value++);
            i += 2;
        } else {
            out.push_back(format[i++]);
        }
    }
}

inline std::string FormatText(std::string_view format, std::initializer_list<std::string_view> values) {
    std::string out;
    out.reserve(format.size() + 16);
    FormatTextInto(out, format, values);
    return out;
}

}  // namespace game
