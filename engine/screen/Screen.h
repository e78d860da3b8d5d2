// The drawable size of the game's screen in pixels and its density in pixels per inch. The window
// (from SDL's display) or the headless runner (--dpi) sets them.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static float PixelsPerMillimetre() { return _dpi / 25.4f; }
    static void SetSize(int widthPixels, int heightPixels) {
        _width = widthPixels;
        _height = heightPixels;
    }
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline float _dpi = 96;
};

}  // namespace engine
