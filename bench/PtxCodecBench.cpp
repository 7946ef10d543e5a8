// Decoding one 256 x 256 RGBA texture, as every texture load does (goal: every shipped texture under 0.5 ms), and
// encoding one. The shipped textures are read from the data set beside the program: the five largest one by one, and
// all of them in turn.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/PtxCodec.h"
#include "host/DataPath.h"
#include "tests/engine/PtxTestImages.h"

namespace {

constexpr int kLargestShown = 5;

struct ShippedTexture {
    std::string name;
    std::vector<std::uint8_t> file;
};

// Decodes each file once before timing and skips the benchmark at the first that fails; each
// iteration then decodes them all in turn into one buffer, and the item count is iterations times
// files, so the rate is per file.
void decodeFiles(benchmark::State& state, const std::vector<const std::vector<std::uint8_t>*>& files)
{
    // Static, so a buffer of the largest decoded size is neither on the stack nor allocated per
    // call.
    static std::uint8_t pixels[engine::kPtxMaxPixelBytes];
    engine::PtxImageInfo info;
    for (const std::vector<std::uint8_t>* file : files) {
        if (engine::ptxDecode(*file, pixels, info) != engine::PtxStatus::ok) {
            state.SkipWithError("a file does not decode");
            return;
        }
    }
    for (auto _ : state) {
        for (const std::vector<std::uint8_t>* file : files)
            benchmark::DoNotOptimize(engine::ptxDecode(*file, pixels, info));
        // Keeps the writes into pixels from being dropped as unused.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * files.size()));
}

// Encodes the 256 x 256 image first and times only its decoding; an image the encoder refuses
// skips the benchmark.
void decodeTexture(benchmark::State& state, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> file;
    if (engine::writePtx(rgba.data(), 256, 256, 100, file) != engine::PtxStatus::ok) {
        state.SkipWithError("image does not fit the codec");
        return;
    }
    state.counters["coded bytes"] = static_cast<double>(file.size());
    decodeFiles(state, {&file});
}

void BM_PtxDecodeSmooth256(benchmark::State& state)
{
    decodeTexture(state, ptxtest::smoothImage(256, 256));
}
BENCHMARK(BM_PtxDecodeSmooth256)->Unit(benchmark::kMicrosecond);

void BM_PtxDecodeBusy256(benchmark::State& state)
{
    decodeTexture(state, ptxtest::busyImage(256, 256));
}
BENCHMARK(BM_PtxDecodeBusy256)->Unit(benchmark::kMicrosecond);

void BM_PtxDecodeAtCodedLimit256(benchmark::State& state)
{
    decodeTexture(state, ptxtest::limitImage());
}
BENCHMARK(BM_PtxDecodeAtCodedLimit256)->Unit(benchmark::kMicrosecond);

void BM_PtxEncodeSmooth256(benchmark::State& state)
{
    const std::vector<std::uint8_t> rgba = ptxtest::smoothImage(256, 256);
    std::vector<std::uint8_t> file;
    // The output vector is reused across iterations.
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::writePtx(rgba.data(), 256, 256, 100, file));
}
BENCHMARK(BM_PtxEncodeSmooth256)->Unit(benchmark::kMicrosecond);

// Every .raw file of the data folder's Texture folder and the panel, largest first.
std::vector<ShippedTexture> shippedTextures()
{
    // The error_code form makes a missing Texture folder give no entries instead of throwing.
    std::vector<std::filesystem::path> paths;
    const std::filesystem::path folder = host::dataFolder();
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "Texture", error))
        if (entry.path().extension() == ".raw")
            paths.push_back(entry.path());
    // The panel is always listed, but it is dropped below, like any other file that does not open.
    paths.push_back(folder / "Panel.raw");
    std::vector<ShippedTexture> textures;
    for (const std::filesystem::path& path : paths) {
        std::ifstream in(path, std::ios::binary);
        if (in)
            textures.push_back({path.filename().string(), {std::istreambuf_iterator<char>(in), {}}});
    }
    // std::sort is not stable, so files of equal size may come in any order.
    std::sort(textures.begin(), textures.end(),
              [](const ShippedTexture& a, const ShippedTexture& b) { return a.file.size() > b.file.size(); });
    return textures;
}

}  // namespace

int main(int argc, char** argv)
{
    // Static, because the registered lambdas refer into this vector and run after the loop below
    // has finished.
    static const std::vector<ShippedTexture> textures = shippedTextures();
    // Each of the five largest files gets its own benchmark, named after the file.
    for (std::size_t i = 0; i < textures.size() && i < kLargestShown; ++i) {
        const ShippedTexture& texture = textures[i];
        benchmark::RegisterBenchmark(("BM_PtxDecodeShipped/" + texture.name).c_str(),
                                     [&texture](benchmark::State& state) {
                                         state.counters["coded bytes"] = static_cast<double>(texture.file.size());
                                         decodeFiles(state, {&texture.file});
                                     })
            ->Unit(benchmark::kMicrosecond);
    }
    // The benchmark over all the files is registered only when at least one was read.
    if (!textures.empty()) {
        benchmark::RegisterBenchmark("BM_PtxDecodeEveryShippedTexture", [](benchmark::State& state) {
            std::vector<const std::vector<std::uint8_t>*> files;
            for (const ShippedTexture& texture : textures)
                files.push_back(&texture.file);
            decodeFiles(state, files);
        })->Unit(benchmark::kMillisecond);
    }
    // Registered before the run, so RunSpecifiedBenchmarks runs these along with the BENCHMARK
    // ones, under the command line's options.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
