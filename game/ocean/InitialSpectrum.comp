// Initial wave spectrum of one cascade: a JONSWAP wind sea plus a JONSWAP swell, each with its own
// direction and spreading, over finite depth, turned into complex amplitudes by Gaussian noise.
//
// Index n of the N × N tile holds wave number k = (n - N/2) · 2π / LengthScale (centred; the FFT's
// permute pass undoes the shift). Only |k| within [CutoffLow, CutoffHigh] carry energy, so the
// three cascades split the band without overlap.
//
// WavesData texel: (kx, 1/|k|, kz, ω). H0K: complex amplitude h0(k). H0: (h0(k), conj h0(-k)).
#pragma kernel CalculateInitialSpectrum
#pragma kernel CalculateConjugatedSpectrum

const float PI = 3.1415926535897932;

struct SpectrumParameters {
    float scale;
    float angle;           // wind direction, radians
    float spreadBlend;     // 0: broad cos² spreading, 1: frequency-dependent cos-2s spreading
    float swell;           // 0.01 .. 1: narrows the spreading (long-crested swell)
    float alpha;           // JONSWAP energy scale
    float peakOmega;       // JONSWAP peak angular frequency, rad/s
    float gamma;           // JONSWAP peak enhancement
    float shortWavesFade;  // length below which waves fade out, world units
};

#ifdef KERNEL_CalculateInitialSpectrum
// Storage blocks count as used wherever they are declared, so only this kernel declares it.
layout(std430) readonly buffer Spectrums { SpectrumParameters spectrums[2]; };
#endif
layout(rg32f) uniform image2D H0K;
layout(rgba32f) uniform image2D WavesData;
layout(rgba32f) uniform image2D H0;
uniform sampler2D Noise;  // two independent standard normal numbers per texel
uniform uint Size;
uniform float LengthScale;
uniform float CutoffHigh;
uniform float CutoffLow;
uniform float GravityAcceleration;
uniform float Depth;

// Dispersion over depth h: ω² = g k tanh(k h). tanh saturates long before k h = 20.
float Frequency(float k) { return sqrt(GravityAcceleration * k * tanh(min(k * Depth, 20.0))); }

float FrequencyDerivative(float k, float omega) {
    float th = tanh(min(k * Depth, 20.0));
    float ch = cosh(min(k * Depth, 20.0));
    return GravityAcceleration * (th + k * Depth / (ch * ch)) / (2.0 * omega);
}

// Kitaigorodskii depth attenuation of the TMA spectrum: shallow water holds less energy.
float DepthAttenuation(float omega) {
    float omegaH = omega * sqrt(Depth / GravityAcceleration);
    if (omegaH <= 1.0) return 0.5 * omegaH * omegaH;
    if (omegaH < 2.0) return 1.0 - 0.5 * (2.0 - omegaH) * (2.0 - omegaH);
    return 1.0;
}

// JONSWAP energy per angular frequency.
float Jonswap(float omega, SpectrumParameters p) {
    float sigma = omega <= p.peakOmega ? 0.07 : 0.09;
    float d = (omega - p.peakOmega) / (sigma * p.peakOmega);
    float r = exp(-0.5 * d * d);
    float peakOverOmega = p.peakOmega / omega;
    float p4 = peakOverOmega * peakOverOmega * peakOverOmega * peakOverOmega;
    float g2 = GravityAcceleration * GravityAcceleration;
    return p.scale * DepthAttenuation(omega) * p.alpha * g2 / pow(omega, 5.0) * exp(-1.25 * p4) * pow(abs(p.gamma), r);
}

// Γ(s + 1) / Γ(s + 1/2): shifted up to s ≥ 4 with the recurrence, then the asymptotic series.
float GammaRatio(float s) {
    float factor = 1.0;
    while (s < 4.0) {
        factor *= (s + 0.5) / (s + 1.0);
        s += 1.0;
    }
    float inv = 1.0 / s;
    return factor * sqrt(s) * (1.0 + inv * (0.125 + inv * (0.0078125 - inv * 0.0048828125)));
}

// Longuet-Higgins cos-2s spreading, normalised over a full turn.
float Cosine2s(float theta, float s) {
    return GammaRatio(s) / (2.0 * sqrt(PI)) * pow(abs(cos(0.5 * theta)), 2.0 * s);
}

// Mitsuyasu's spreading exponent, narrowed for swell.
float SpreadPower(float omega, SpectrumParameters p) {
    float ratio = omega / p.peakOmega;
    float s = omega > p.peakOmega ? 9.77 * pow(abs(ratio), -2.5) : 6.97 * pow(abs(ratio), 5.0);
    return s + 16.0 * tanh(min(ratio, 20.0)) * p.swell * p.swell;
}

float Direction(float theta, float omega, SpectrumParameters p) {
    float delta = atan(sin(theta - p.angle), cos(theta - p.angle));  // -π .. π from the wind
    float c = cos(delta);
    float broad = abs(delta) < 0.5 * PI ? 2.0 / PI * c * c : 0.0;  // downwind half-plane, integral 1
    return mix(broad, Cosine2s(delta, SpreadPower(omega, p)), clamp(p.spreadBlend, 0.0, 1.0));
}

float ShortWavesFade(float k, SpectrumParameters p) { return exp(-p.shortWavesFade * p.shortWavesFade * k * k); }

float DirectionalSpectrum(float k, float theta, float omega, SpectrumParameters p) {
    // A calm or degenerate record (no wind, no fetch, no gravity) gives an infinite or zero peak
    // frequency or energy scale: that spectrum holds no waves rather than a NaN sea.
    if (!(p.scale > 0.0 && p.peakOmega > 0.0 && p.alpha > 0.0) || isinf(p.peakOmega) || isinf(p.alpha)) return 0.0;
    return Jonswap(omega, p) * Direction(theta, omega, p) * ShortWavesFade(k, p);
}

#ifdef KERNEL_CalculateInitialSpectrum
void CalculateInitialSpectrum() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    float deltaK = 2.0 * PI / LengthScale;
    vec2 kv = vec2(id - ivec2(Size / 2u)) * deltaK;
    float k = length(kv);
    if (k >= CutoffLow && k <= CutoffHigh) {
        float omega = Frequency(k);
        float theta = atan(kv.y, kv.x);
        float s = DirectionalSpectrum(k, theta, omega, spectrums[0]) + DirectionalSpectrum(k, theta, omega, spectrums[1]);
        // Energy per unit wave-vector area: S(ω) D(θ) dω/dk / k. A wave whose variance is
        // S Δk² has amplitude 2|h0| in the Hermitian field, and the complex noise has variance 2.
        float energy = s * FrequencyDerivative(k, omega) / k * deltaK * deltaK;
        vec2 noise = texelFetch(Noise, id, 0).rg;
        if (!(energy > 0.0) || isinf(energy)) energy = 0.0;  // NaN fails the test too
        imageStore(H0K, id, vec4(noise * sqrt(energy) * 0.5, 0.0, 0.0));
        imageStore(WavesData, id, vec4(kv.x, 1.0 / k, kv.y, omega));
    } else {
        imageStore(H0K, id, vec4(0.0));
        imageStore(WavesData, id, vec4(kv.x, 1.0, kv.y, 0.0));
    }
}
#endif

void CalculateConjugatedSpectrum() {
    ivec2 id = ivec2(gl_GlobalInvocationID.xy);
    int n = int(Size);
    vec2 h0 = imageLoad(H0K, id).rg;
    vec2 h0Minus = imageLoad(H0K, ivec2((n - id.x) % n, (n - id.y) % n)).rg;
    imageStore(H0, id, vec4(h0, h0Minus.x, -h0Minus.y));
}
