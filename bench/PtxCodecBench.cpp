// Decoding one 256 x 256 RGBA texture, as every texture load does (goal: well under a millisecond), and encoding one.

#include <benchmark/benchmark.h>

#include <vector>

#include "engine/PtxCodec.h"
#include "tests/engine/PtxTestImages.h"

namespace {

void decodeTexture(benchmark::State& state, const std::vector<std::uint8_t>& rgba)
{
    std::vector<std::uint8_t> file;
    if (engine::writePtx(rgba.data(), 256, 256, 100, file) != engine::PtxStatus::ok) {
        state.SkipWithError("image does not fit the codec");
        return;
    }
    std::vector<std::uint8_t> pixels(engine::kPtxMaxPixelBytes);
    const std::span<std::uint8_t, engine::kPtxMaxPixelBytes> out(pixels.data(), pixels.size());
    engine::PtxImageInfo info;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engine::ptxDecode(file, out, info));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * engine::kPtxMaxPixelBytes);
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

void BM_PtxEncodeSmooth256(benchmark::State& state)
{
    const std::vector<std::uint8_t> rgba = ptxtest::smoothImage(256, 256);
    std::vector<std::uint8_t> file;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::writePtx(rgba.data(), 256, 256, 100, file));
}
BENCHMARK(BM_PtxEncodeSmooth256)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
