// How the local house-ad service behaves: which answers it gives and how long everything takes.
// The `--ads` flag of the game picks a mode; tests shorten the times.
#pragma once

#include <cstdint>
#include <string_view>

namespace engine::ads {

enum class LocalAdMode {
    Fill,    // every request is answered with a house ad (subject to `fillRate`)
    NoFill,  // every request is answered "no ad" (AD_ERROR_NO_FILL)
    Error,   // every request fails on the server (AD_ERROR_SERVER)
    Slow,    // like Fill, but each answer takes `slowLatencySeconds`
};

// "fill", "no-fill", "error", "slow"; false for anything else.
bool ParseLocalAdMode(std::string_view text, LocalAdMode& out);
const char* LocalAdModeName(LocalAdMode mode);

struct LocalAdSettings {
    LocalAdMode mode = LocalAdMode::Fill;
    float fillRate = 1;                 // share of requests that get an ad in Fill and Slow, 0..1
    float latencySeconds = 0.3f;        // real seconds from a request to its answer, at least
    float latencyJitterSeconds = 0.5f;  // up to this much more, drawn per request
    float slowLatencySeconds = 6;       // Slow: the whole latency
    float cacheSeconds = 0.4f;          // a video's handle to its cached event
    float initSeconds = 0.2f;           // Init to its callback
    float videoSeconds = 15;            // length of a house video
    float skipAfterSeconds = 5;         // a video offers skip (or close) this far in
    float splashSeconds = 5;            // a splash reports time over after this
    float downloadSeconds = 3;          // an app download started from a download-type ad
    uint32_t seed = 1;                  // the service's own draws (latency, fill, campaign)
};

}  // namespace engine::ads
