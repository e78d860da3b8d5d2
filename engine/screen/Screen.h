// The drawable size of the game's screen in pixels and its density in pixels per inch. The window
// (from SDL's display) or the headless runner (--dpi) sets them.
//
// The game's screen is landscape. A frame taller than wide (a desktop window dragged tall; a
// phone is held in landscape by its manifest) letterboxes it: SetFrame gives the game a band as
// wide as the frame at 16:9 across the frame's middle, and the parts above and below stay black.
// width()/height() are always the game's screen; the frame and the origin are what the window
// shows and where the game's screen sits in it (pixels, bottom-left origin), for presenting a
// frame and for mapping the window's pointer into the game's screen.
#pragma once

namespace engine {

class Screen {
public:
    static int width() { return _width; }
    static int height() { return _height; }
    static float dpi() { return _dpi; }
    static float PixelsPerMillimetre() { return _dpi / 25.4f; }
    // The game's screen fills the frame (a headless run, a test, the renderer's own size). Giving
    // the size the screen already has leaves a letterboxed frame as it is.
    static void SetSize(int widthPixels, int heightPixels) {
        if (widthPixels == _width && heightPixels == _height) return;
        _width = _frameWidth = widthPixels;
        _height = _frameHeight = heightPixels;
        _originX = _originY = 0;
    }
    // The window's whole drawable: the game's screen is the frame itself when it is at least as
    // wide as tall, or the 16:9 band across its middle.
    static void SetFrame(int frameWidthPixels, int frameHeightPixels) {
        _frameWidth = frameWidthPixels;
        _frameHeight = frameHeightPixels;
        _width = frameWidthPixels;
        _height = frameHeightPixels;
        if (frameHeightPixels > frameWidthPixels)
            _height = frameWidthPixels * 9 / 16 > 0 ? frameWidthPixels * 9 / 16 : 1;
        _originX = 0;
        _originY = (frameHeightPixels - _height) / 2;
    }
    static int frameWidth() { return _frameWidth; }
    static int frameHeight() { return _frameHeight; }
    static int originX() { return _originX; }
    static int originY() { return _originY; }
    static bool letterboxed() { return _width != _frameWidth || _height != _frameHeight; }
    static void SetDpi(float dpi) { _dpi = dpi; }

private:
    static inline int _width = 1280;
    static inline int _height = 720;
    static inline int _frameWidth = 1280;
    static inline int _frameHeight = 720;
    static inline int _originX = 0;
    static inline int _originY = 0;
    static inline float _dpi = 96;
};

}  // namespace engine
