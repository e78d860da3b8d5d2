// A UI label: one string drawn in the element's rectangle at a font size and alignment.
// Labels are transparent to touches unless `raycastTarget` is set.
#pragma once

#include <string>

#include "engine/gui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text final : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    Text() { raycastTarget = false; }
    explicit Text(std::string text_, int fontSize_ = 32, TextAnchor alignment_ = TextAnchor::MiddleCenter)
        : text(std::move(text_)), fontSize(fontSize_), alignment(alignment_) {
        raycastTarget = false;
    }

    std::string text;   // UTF-8; '\n' breaks lines
    int fontSize = 32;  // canvas units (line height)
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
};

}  // namespace engine
