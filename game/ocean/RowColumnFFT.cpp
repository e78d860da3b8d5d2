/*
 * Runs the inverse transforms that turn wave spectra into displacement, derivative and turbulence
 * textures, either as fragment draws or as compute dispatches, as chosen once at construction.
 * SetInitials must have copied a cascade's spectrum and wave data into _spectra before
 * CalculateWavesAtTime evolves it. From there data goes through the rows, the columns and a merge
 * per cascade, with _lines and _scratch carrying it between steps, and the mips come last because
 * they read what the merges wrote. IFFT2D sends arbitrary input through the same row and column
 * steps, so it overwrites the same working arrays.
 */
#include "game/ocean/RowColumnFFT.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <string>

#include "engine/gpu/GlContext.h"
#include "engine/gpu/Graphics.h"
#include "engine/gpu/ShaderGlobals.h"
#include "engine/log/Log.h"

namespace game {

using engine::gpu::RenderTexture;
using engine::gpu::ShaderGlobals;

namespace {
int Id(const char* name) { return ShaderGlobals::PropertyToID(name); }
constexpr int COLUMNS_PER_GROUP = 8;  // RowColumnFFT.comp's columns passes: a row of threads, 8 adjacent columns
constexpr int MIP_GROUP = 8;          // MipChain.comp's threads per workgroup, one row
// The drawn passes (RowColumnFFT.comp's fragment kernels): complex fields per cascade, targets per
// step, and the parity split of a 16-point second step (see the program).
constexpr int DRAWN_FIELDS = 4, DRAWN_LAYERS = engine::gpu::ComputeShader::MAX_DRAW_TARGETS;
// Splits the second step in two when its radix m is 16, which would need 16 targets in one draw.
// At size 256, m / Halves(m) gives 8 targets over twice the area; at 128, m is 8 and fits unsplit.
int Halves(int m) { return m == 16 ? 2 : 1; }
// The values index PassTimes::ms and the table in Name, so the order here, the order of the names
// and COUNT must change together.
enum Pass { SPECTRUM, ROWS_FIRST, ROWS_SECOND, COLUMNS_FIRST, COLUMNS_SECOND, FOAM_COPY, MERGE, MIPS };
// A steady clock, so a change of the system time cannot distort the difference between two laps.
double NowMs() {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}
}  // namespace

const char* RowColumnFFT::PassTimes::Name(int pass) {
    static const char* names[COUNT] = {"spectra",
                                       "rows, first step",
                                       "rows, second step",
                                       "columns, first step",
                                       "columns, second step",
                                       "foam copies",
                                       "merges",
                                       "mips"};
    return pass >= 0 && pass < COUNT ? names[pass] : "?";
}

// Finish comes before the clock is read, so the queued GPU work falls within the lap. A negative
// pass charges nothing and just restarts the clock. Without passTimes it returns before Finish, so
// normal frames do not stall.
void RowColumnFFT::Lap(int pass) {
    if (!passTimes) return;
    engine::gpu::Graphics::Finish();
    const double now = NowMs();
    if (pass >= 0) passTimes->ms[pass] += now - _lapStart;
    _lapStart = now;
}

RowColumnFFT::Passes RowColumnFFT::DefaultPasses() {
    using engine::gpu::ComputeShader;
    using engine::gpu::GlContext;
    // Every condition has to hold: the float targets and an image uniform in fragment shaders are
    // what the drawn kernels need, while the last two limit the choice to a software renderer with
    // a window.
    const bool drawn = ComputeShader::CanDrawFloatTargets() && ComputeShader::FragmentImageUniforms() >= 1 &&
                       GlContext::IsSoftwareRenderer() && !GlContext::IsHeadless();
    return drawn ? Passes::Drawn : Passes::Compute;
}

RowColumnFFT::RowColumnFFT(int size, int cascades, std::shared_ptr<engine::gpu::ComputeShader> shader,
                           std::shared_ptr<engine::gpu::ComputeShader> mipShader, Passes passes)
    : _size(size), _cascades(cascades), _passes(passes), _shader(std::move(shader)), _mipShader(std::move(mipShader)) {
    // Kernels are named by line length, for example "SpectrumRows256", so a size that Supports
    // rejects has no kernel to find. The ids of the path not chosen stay at -1.
    const std::string n = std::to_string(size);
    // Only the kernels of the passes used are compiled.
    if (_passes == Passes::Drawn) {
        DRAW_SPECTRUM = _shader->FindKernel("DrawSpectrum" + n);
        DRAW_TRANSFORM_ROWS = _shader->FindKernel("DrawTransformRows" + n);
        DRAW_ROWS_SECOND = _shader->FindKernel("DrawRowsSecond" + n);
        DRAW_COLUMNS_FIRST = _shader->FindKernel("DrawColumnsFirst" + n);
        DRAW_COLUMNS_SECOND = _shader->FindKernel("DrawColumnsSecond" + n);
        DRAW_MERGE = _shader->FindKernel("DrawMerge" + n);
        DRAW_OUTPUT = _shader->FindKernel("DrawOutput" + n);
    } else {
        KERNEL_SPECTRUM_ROWS = _shader->FindKernel("SpectrumRows" + n);
        KERNEL_COLUMNS_FIRST = _shader->FindKernel("ColumnsFirst" + n);
        KERNEL_MERGE_COLUMNS = _shader->FindKernel("MergeColumns" + n);
        KERNEL_TRANSFORM_ROWS = _shader->FindKernel("TransformRows" + n);
        KERNEL_TRANSFORM_COLUMNS = _shader->FindKernel("TransformColumns" + n);
    }
    // The mip kernel has no size suffix: it gets the source size as a uniform, and both paths use
    // it.
    KERNEL_MIPS = _mipShader->FindKernel("Downsample");
    PROP_FROM = Id("From");
    PROP_FOAM = Id("Foam");
    PROP_SLOT = Id("Slot");
    PROP_LAYER = Id("Layer");
    PROP_CASCADES = Id("Cascades");
    PROP_SPECTRA = Id("Spectra");
    PROP_LINES = Id("Lines");
    PROP_SCRATCH = Id("Scratch");
    PROP_LAYER_MASK = Id("LayerMask");
    PROP_INPUT = Id("Input");
    PROP_OUTPUT = Id("Output");
    PROP_TIME = Id("Time");
    PROP_CASCADE_MASK = Id("CascadeMask");
    PROP_CASCADE = Id("Cascade");
    PROP_LAMBDA = Id("Lambda");
    PROP_DELTA_TIME = Id("DeltaTime");
    PROP_PERMUTE = Id("Permute");
    PROP_DISPLACEMENT = Id("Displacement");
    PROP_DERIVATIVES = Id("Derivatives");
    PROP_TURBULENCE = Id("Turbulence");
    PROP_SOURCE = Id("Source");
    PROP_SOURCE_SIZE = Id("SourceSize");
    PROP_MIP[0] = Id("Mip1");
    PROP_MIP[1] = Id("Mip2");
    PROP_MIP[2] = Id("Mip3");
    PROP_DISPLACEMENT_ONLY = Id("DisplacementOnly");
    _spectra = CreateArray(size, 2 * cascades);
    if (_passes == Passes::Drawn) {
        // Wide enough for the largest step, 16 texels per field. With three cascades that is 16 ×
        // 4 × 3 = 192 texels across; smaller sizes and shorter target lists draw into part of it.
        _lines = CreateArray(16 * DRAWN_FIELDS * cascades, size, DRAWN_LAYERS);
        _scratch = CreateArray(16 * DRAWN_FIELDS * cascades, size, DRAWN_LAYERS);
        // Where a shader can read the texel it is drawing over, _foam stays empty, and
        // CalculateDrawn takes that emptiness as the sign to read the turbulence directly.
        if (!engine::gpu::ComputeShader::CanReadOwnTargetTexel())
            for (int c = 0; c < cascades; ++c) {
                auto copy = std::make_shared<RenderTexture>(size, size, 0, engine::gpu::RenderTextureFormat::ARGBFloat);
                copy->filterMode = engine::gpu::FilterMode::Point;
                copy->Create();
                _foam.push_back(std::move(copy));
            }
        // Receives the evolved spectra: two layers per cascade, two complex fields per texel,
        // which makes the four fields of DRAWN_FIELDS.
        _fields = CreateArray(size, 2 * cascades);
    } else {
        _lines = CreateArray(size, 2 * cascades);
        _scratch = CreateArray(size, 2 * cascades);
    }
}

void RowColumnFFT::BindArrays() {
    // The program is shared by every instance of a size: each binds its own arrays before it runs.
    _shader->SetTexture(KERNEL_SPECTRUM_ROWS, PROP_SPECTRA, _spectra);
    for (int kernel : {KERNEL_SPECTRUM_ROWS, KERNEL_TRANSFORM_ROWS, KERNEL_COLUMNS_FIRST})
        _shader->SetTexture(kernel, PROP_LINES, _lines);
    for (int kernel : {KERNEL_SPECTRUM_ROWS, KERNEL_TRANSFORM_ROWS, KERNEL_COLUMNS_FIRST, KERNEL_MERGE_COLUMNS,
                       KERNEL_TRANSFORM_COLUMNS})
        _shader->SetTexture(kernel, PROP_SCRATCH, _scratch);
}

std::shared_ptr<RenderTexture> RowColumnFFT::CreateArray(int width, int height, int layers) {
    auto rt = std::make_shared<RenderTexture>(width, height, 0, engine::gpu::RenderTextureFormat::ARGBFloat);
    rt->volumeDepth = layers;
    rt->filterMode = engine::gpu::FilterMode::Point;  // read by texel; float textures filter nowhere here
    rt->enableRandomWrite = true;
    rt->Create();
    return rt;
}

// Cascade index owns layers 2 × index and 2 × index + 1, so cascade 2 fills layers 4 and 5. The
// index is not checked here and must be below the cascade count.
void RowColumnFFT::SetInitials(int index, RenderTexture& initialSpectrum, RenderTexture& wavesData) {
    engine::gpu::Graphics::CopyTexture(initialSpectrum, 0, *_spectra, 2 * index);
    engine::gpu::Graphics::CopyTexture(wavesData, 0, *_spectra, 2 * index + 1);
}

// List each cascade at most once: the masks hold one bit per index while the dispatch and draw
// sizes come from the length of the list, so a duplicate would make the two disagree.
void RowColumnFFT::CalculateWavesAtTime(float time, std::span<const Target> targets) {
    if (targets.empty()) return;
    // The spectrum draw takes two targets per cascade, so four cascades already use all 8. A
    // longer list is refused whole, leaving every texture as it was.
    if (_passes == Passes::Drawn && targets.size() > size_t(MAX_DRAWN_CASCADES)) {
        engine::Log::Error("RowColumnFFT: the drawn passes update at most " + std::to_string(MAX_DRAWN_CASCADES) +
                           " cascades at once");
        return;
    }
    if (_passes == Passes::Drawn) {
        CalculateDrawn(time, targets);
        return;
    }
    BindArrays();
    _shader->SetBool(PROP_DISPLACEMENT_ONLY, displacementOnly);
    // A layer carries two of a cascade's four fields, so displacement alone needs just the first
    // layer.
    const int layersPerCascade = displacementOnly ? 1 : 2;
    if (!skipRows) {
        // Cascades 0 and 2 give mask 101 in binary. The dispatch then has one workgroup per row
        // and one set of rows per listed cascade, with the mask telling which cascades those are.
        int mask = 0;
        for (const Target& t : targets) mask |= 1 << t.index;
        _shader->SetFloat(PROP_TIME, time);
        _shader->SetInt(PROP_CASCADE_MASK, mask);
        _shader->Dispatch(KERNEL_SPECTRUM_ROWS, _size, int(targets.size()), 1);
    }
    if (!skipColumns) {
        // Two bits per cascade, matching the layer order of _lines. Cascades 0 and 2 give 110011
        // in binary, or 010001 with displacementOnly, and the number of set bits equals the layer
        // count dispatched below.
        int layers = 0;
        for (const Target& t : targets) layers |= (displacementOnly ? 1 : 3) << (2 * t.index);
        _shader->SetInt(PROP_LAYER_MASK, layers);
        _shader->Dispatch(KERNEL_COLUMNS_FIRST, _size / COLUMNS_PER_GROUP, 1, layersPerCascade * int(targets.size()));
    }
    for (const Target& t : targets) {
        if (!skipColumns) {
            _shader->SetInt(PROP_CASCADE, t.index);
            _shader->SetFloat(PROP_LAMBDA, t.lambda);
            _shader->SetFloat(PROP_DELTA_TIME, t.foamStep);
            // Set on every update because IFFT2D writes the same uniform and may have turned it
            // off.
            _shader->SetBool(PROP_PERMUTE, true);
            _shader->SetTexture(KERNEL_MERGE_COLUMNS, PROP_DISPLACEMENT, t.displacement);
            _shader->SetTexture(KERNEL_MERGE_COLUMNS, PROP_DERIVATIVES, t.derivatives);
            _shader->SetTexture(KERNEL_MERGE_COLUMNS, PROP_TURBULENCE, t.turbulence);
            _shader->Dispatch(KERNEL_MERGE_COLUMNS, _size / COLUMNS_PER_GROUP, 1, 1);
        }
        // With displacementOnly the derivatives and turbulence have not changed, so their existing
        // mips still match. Displacement gets no mips in either mode.
        if (!skipMips && !displacementOnly) {
            GenerateMips(t.derivatives);
            GenerateMips(t.turbulence);
        }
    }
}

void RowColumnFFT::GenerateMips(const std::shared_ptr<RenderTexture>& texture) {
    if (useGlMips) {
        texture->GenerateMips();
        return;
    }
    // A chain of nine levels (256 texels) takes three dispatches: from level 0 to 1–3, from 3 to
    // 4–6, and from 6 to 7 and 8, with the third slot clamped to 8. A single-level texture
    // dispatches nothing.
    const int levels = texture->mipCount();
    // Three levels per dispatch, each from the last level written; a level past the chain's end is
    // bound as the last level and not written.
    for (int source = 0; source + 1 < levels; source += 3) {
        _mipShader->SetInt(PROP_SOURCE_SIZE, std::max(1, texture->width() >> source));
        _mipShader->SetTexture(KERNEL_MIPS, PROP_SOURCE, texture, source);
        for (int m = 0; m < 3; ++m)
            _mipShader->SetTexture(KERNEL_MIPS, PROP_MIP[m], texture, std::min(source + 1 + m, levels - 1));
        // At 256 texels the first dispatch has 32 blocks a side, so 4 groups by 32 rows. From
        // level 6 the shift gives 0, and the max keeps one block so that the last levels still get
        // written.
        const int blocks = std::max(1, texture->width() >> (source + 3));  // 8 × 8 source texels each
        _mipShader->Dispatch(KERNEL_MIPS, (blocks + MIP_GROUP - 1) / MIP_GROUP, blocks, 1);
    }
}

void RowColumnFFT::IFFT2D(const std::shared_ptr<RenderTexture>& input, const std::shared_ptr<RenderTexture>& output,
                          bool applyPermute) {
    const int layers = input->layers();
    // The working arrays were sized for two layers per cascade, so more input layers would not
    // fit. A mismatch is logged and leaves the output untouched.
    if (layers <= 0 || layers > 2 * _cascades || output->layers() != layers || input->width() != _size) {
        engine::Log::Error("RowColumnFFT: IFFT2D takes arrays of " + std::to_string(_size) + "² texels and 1 to " +
                           std::to_string(2 * _cascades) + " layers, the same for input and output");
        return;
    }
    if (_passes == Passes::Drawn) {
        IFFT2DDrawn(input, output, applyPermute);
        return;
    }
    BindArrays();
    _shader->SetTexture(KERNEL_TRANSFORM_ROWS, PROP_INPUT, input);
    _shader->Dispatch(KERNEL_TRANSFORM_ROWS, _size, layers, 1);
    // The input fills the lowest layers without gaps, so three layers give mask 111 in binary.
    _shader->SetInt(PROP_LAYER_MASK, (1 << layers) - 1);
    _shader->Dispatch(KERNEL_COLUMNS_FIRST, _size / COLUMNS_PER_GROUP, 1, layers);
    _shader->SetBool(PROP_PERMUTE, applyPermute);
    _shader->SetTexture(KERNEL_TRANSFORM_COLUMNS, PROP_OUTPUT, output);
    _shader->Dispatch(KERNEL_TRANSFORM_COLUMNS, _size / COLUMNS_PER_GROUP, 1, layers);
}

// Draws a width × height area into the first `layers` layers of the array at mip 0, one layer per
// colour target. `layers` must not exceed DRAWN_LAYERS, the length of the target list.
void RowColumnFFT::DrawInto(int kernel, RenderTexture& array, int layers, int width, int height) {
    std::array<engine::gpu::DrawTarget, DRAWN_LAYERS> targets;
    for (int i = 0; i < layers; ++i) targets[size_t(i)] = {&array, i, 0};
    _shader->Draw(kernel, {targets.data(), size_t(layers)}, width, height);
}

// Rows into _scratch by way of _lines, then columns back the same way: each step reads what the
// one before drew. Areas and target counts as RowColumnFFT.comp lays the steps out.
void RowColumnFFT::DrawRows(int rowsFirst, int fields) {
    // A line of _size points splits into 16 × m, so m is the second step's radix: 16 for 256
    // points, 4 for 64.
    const int m = _size / 16, h = Halves(m);
    DrawInto(rowsFirst, *_lines, DRAWN_LAYERS, m * fields, _size);
    Lap(ROWS_FIRST);
    _shader->SetTexture(DRAW_ROWS_SECOND, PROP_FROM, _lines);
    // Fewer targets mean a larger area: 256 points use 8 targets 16 texels wide per field, 128
    // points use 8 targets 8 wide. Reading _lines while drawing _scratch keeps a step from reading
    // its own target.
    DrawInto(DRAW_ROWS_SECOND, *_scratch, m / h, 8 * h * fields, _size);
    Lap(ROWS_SECOND);
}

// Expects the rows' result in _scratch and leaves its own there too, reusing _lines in between.
// The rows are gone afterwards, so DrawRows has to run again before the next call.
void RowColumnFFT::DrawColumns(int fields) {
    const int m = _size / 16, h = Halves(m);
    _shader->SetTexture(DRAW_COLUMNS_FIRST, PROP_FROM, _scratch);
    DrawInto(DRAW_COLUMNS_FIRST, *_lines, DRAWN_LAYERS, m * fields, _size);
    Lap(COLUMNS_FIRST);
    _shader->SetTexture(DRAW_COLUMNS_SECOND, PROP_FROM, _lines);
    // The height shrinks with the size here, unlike in the rows: 8 × 16 × 2 = 256 texels at size
    // 256, but 8 × 8 × 1 = 64 at size 128.
    DrawInto(DRAW_COLUMNS_SECOND, *_scratch, m / h, 16 * fields, 8 * m * h);
    Lap(COLUMNS_SECOND);
}

void RowColumnFFT::CalculateDrawn(float time, std::span<const Target> targets) {
    int mask = 0;
    for (const Target& t : targets) mask |= 1 << t.index;
    const int fields = DRAWN_FIELDS * int(targets.size());
    // Starts the clock, so time spent before this update is not charged to the spectra.
    Lap(-1);
    if (!skipRows) {
        _shader->SetFloat(PROP_TIME, time);
        // The spectra of the cascades updated in one draw, then the rows of all their fields.
        _shader->SetInt(PROP_CASCADE_MASK, mask);
        _shader->SetInt(PROP_CASCADES, int(targets.size()));
        _shader->SetTexture(DRAW_SPECTRUM, PROP_SPECTRA, _spectra);
        // The layers are packed by position among the updated cascades, not by cascade index, so
        // updating cascades 0 and 2 fills layers 0 to 3.
        DrawInto(DRAW_SPECTRUM, *_fields, 2 * int(targets.size()), _size, _size);
        Lap(SPECTRUM);
        _shader->SetTexture(DRAW_TRANSFORM_ROWS, PROP_INPUT, _fields);
        DrawRows(DRAW_TRANSFORM_ROWS, fields);
    }
    if (!skipColumns) DrawColumns(fields);
    // The merges read the foam's previous state from the turbulence they draw (or from a copy).
    if (!skipColumns && _foam.empty()) engine::gpu::ComputeShader::TextureBarrier();
    for (const Target& t : targets) {
        if (!skipColumns) {
            if (!_foam.empty()) {
                // Has to come before the merge, which overwrites the turbulence that holds the
                // previous foam. The copies are kept by cascade index, unlike the packed fields.
                engine::gpu::Graphics::CopyTexture(*t.turbulence, 0, *_foam[size_t(t.index)], 0);
                Lap(FOAM_COPY);
            }
            // Finds the cascade's packed position by counting the updated cascades below it. With
            // mask 101, cascade 2 keeps the bits under it, 001, and gets slot 1.
            _shader->SetInt(PROP_SLOT, std::popcount(unsigned(mask) & ((1u << t.index) - 1)));
            _shader->SetFloat(PROP_LAMBDA, t.lambda);
            _shader->SetFloat(PROP_DELTA_TIME, t.foamStep);
            _shader->SetBool(PROP_PERMUTE, true);
            _shader->SetTexture(DRAW_MERGE, PROP_FROM, _scratch);
            _shader->SetTexture(DRAW_MERGE, PROP_FOAM, _foam.empty() ? t.turbulence : _foam[size_t(t.index)]);
            // The order sets the colour target numbers: displacement 0, derivatives 1, turbulence
            // 2.
            const engine::gpu::DrawTarget outputs[3] = {
                {t.displacement.get(), 0, 0}, {t.derivatives.get(), 0, 0}, {t.turbulence.get(), 0, 0}};
            _shader->Draw(DRAW_MERGE, outputs, _size, _size);
            Lap(MERGE);
        }
    }
    // The mips after every merge: a software renderer waits for the draws queued before a compute
    // dispatch, so that this way it waits once, not once a cascade.
    if (!skipMips)
        for (const Target& t : targets) {
            GenerateMips(t.derivatives);
            GenerateMips(t.turbulence);
            Lap(MIPS);
        }
}

// Feeds the input to the row kernel in place of _fields, skipping the spectrum draw. Each layer
// holds two complex fields, hence 2 × layers; the caller's layer limit keeps that within the width
// of the working arrays.
void RowColumnFFT::IFFT2DDrawn(const std::shared_ptr<RenderTexture>& input,
                               const std::shared_ptr<RenderTexture>& output, bool applyPermute) {
    const int layers = input->layers();
    _shader->SetTexture(DRAW_TRANSFORM_ROWS, PROP_INPUT, input);
    DrawRows(DRAW_TRANSFORM_ROWS, 2 * layers);
    DrawColumns(2 * layers);
    _shader->SetBool(PROP_PERMUTE, applyPermute);
    _shader->SetTexture(DRAW_OUTPUT, PROP_FROM, _scratch);
    // One draw per layer, with the Layer uniform choosing which pair of fields to take from
    // _scratch, so the layer count is not bound by the number of colour targets.
    for (int layer = 0; layer < layers; ++layer) {
        _shader->SetInt(PROP_LAYER, layer);
        const engine::gpu::DrawTarget target{output.get(), layer, 0};
        _shader->Draw(DRAW_OUTPUT, {&target, 1}, _size, _size);
    }
}

}  // namespace game
