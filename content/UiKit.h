// Helpers that build UI objects for the scenes: each makes an object with a RectTransform under
// `parent` and the component asked for, laid out on the 1920×1080 reference canvas.
#pragma once

#include <string>

#include "engine/gui/Button.h"
#include "engine/gui/Canvas.h"
#include "engine/gui/Image.h"
#include "engine/gui/RectTransform.h"
#include "engine/gui/Text.h"

namespace content::ui {

// Anchors and pivots: fractions of the parent's rectangle, from its bottom-left corner.
inline constexpr engine::Vector2 BOTTOM_LEFT{0, 0}, BOTTOM{0.5f, 0}, BOTTOM_RIGHT{1, 0};
inline constexpr engine::Vector2 LEFT{0, 0.5f}, CENTER{0.5f, 0.5f}, RIGHT{1, 0.5f};
inline constexpr engine::Vector2 TOP_LEFT{0, 1}, TOP{0.5f, 1}, TOP_RIGHT{1, 1};

// Palette shared by the scenes' panels.
inline constexpr engine::Color PANEL{0.06f, 0.08f, 0.10f, 0.78f};
// A question's box: opaque, as it may open over another sheet (leaving the game from the pause
// sheet), whose sliders and buttons would read through a translucent one.
inline constexpr engine::Color DIALOG{0.06f, 0.08f, 0.10f, 1};
inline constexpr engine::Color CHIP{0.05f, 0.07f, 0.09f, 0.62f};
inline constexpr engine::Color BUTTON{0.20f, 0.42f, 0.52f, 0.95f};
inline constexpr engine::Color BUTTON_ALT{0.55f, 0.38f, 0.12f, 0.95f};
inline constexpr engine::Color BUTTON_QUIET{0.28f, 0.30f, 0.33f, 0.95f};
inline constexpr engine::Color TEXT{0.94f, 0.95f, 0.93f, 1};
inline constexpr engine::Color TEXT_DIM{0.70f, 0.74f, 0.76f, 1};

// A root canvas (with the scene's event system beside it).
// The smallest control our screens make is 104 units across, and a thumb needs 7 mm: so a canvas
// unit is never shorter than 0.07 mm, whatever the screen's size (a 100-unit control is 7 mm).
inline constexpr float MIN_UNIT_MILLIMETRES = 0.07f;
engine::GameObject* Canvas(const std::string& name, int sortingOrder = 0);
// A bare element placed at `anchor` (also its pivot) with an offset and size.
engine::RectTransform* Element(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                               engine::Vector2 position, engine::Vector2 size);
// A plain-colour or sprite panel.
engine::Image* Panel(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                     engine::Vector2 position, engine::Vector2 size, engine::Color color);
// A label filling `size` at the given place.
engine::Text* Label(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                    engine::Vector2 position, engine::Vector2 size, const std::string& text, int fontSize,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter, engine::Color color = TEXT);
// A button with a centred caption as its child 0.
engine::Button* TextButton(const std::string& name, engine::Transform* parent, engine::Vector2 anchor,
                           engine::Vector2 position, engine::Vector2 size, const std::string& caption,
                           engine::Color color = BUTTON);

}  // namespace content::ui
