// The engine's per-frame hot spots: the depth sorts of the render lists and the lighting of the objects.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "bench/BenchTables.h"
#include "engine/DepthKey.h"
#include "engine/Object.h"
#include "engine/Strip.h"
#include "engine/Trigonom.h"

namespace {

enum class Order { Random, Ascending, Descending, FewKeys, AscendingPairs };

// The fixed seed gives the same keys on every run. Random keys fall from 0 to -9999.9 in steps of
// 0.1, so a draw of 12345 gives -1234.5. FewKeys uses only the eight values 0 to -7.
// AscendingPairs gives each key twice: 0, 0, 1, 1, 2, and so on.
std::vector<engine::DepthKey> makeKeys(int count, Order order)
{
    std::mt19937 generator(99);
    std::vector<engine::DepthKey> keys(count);
    for (int i = 0; i < count; ++i) {
        float key = 0;
        switch (order) {
        case Order::Random: key = -static_cast<float>(generator() % 100000) / 10.0f; break;
        case Order::Ascending: key = static_cast<float>(i); break;
        case Order::Descending: key = -static_cast<float>(i); break;
        case Order::FewKeys: key = -static_cast<float>(generator() % 8); break;
        case Order::AscendingPairs: key = static_cast<float>(i / 2); break;
        }
        keys[i] = {nullptr, key};
    }
    return keys;
}

void sortKeys(benchmark::State& state, Order order)
{
    const int count = static_cast<int>(state.range(0));
    const std::vector<engine::DepthKey> original = makeKeys(count, order);
    std::vector<engine::DepthKey> keys;
    for (auto _ : state) {
        // Each iteration sorts a fresh copy of the same order; otherwise every pass after the
        // first would sort keys that are already sorted. The copy is timed along with the sort.
        keys = original;
        // The last index is inclusive: a count of 2000 sorts positions 0 to 1999.
        engine::Strip::sortByDepth(keys.data(), 0, count - 1);
        benchmark::DoNotOptimize(keys.data());
    }
    // Items are keys, so the reported rate is keys sorted per second.
    state.SetItemsProcessed(state.iterations() * count);
}

void BM_SortRandom(benchmark::State& state) { sortKeys(state, Order::Random); }
void BM_SortAscending(benchmark::State& state) { sortKeys(state, Order::Ascending); }
void BM_SortDescending(benchmark::State& state) { sortKeys(state, Order::Descending); }
void BM_SortFewKeys(benchmark::State& state) { sortKeys(state, Order::FewKeys); }
// Ties break the ordered runs: the first-key pivot's quadratic case, which the kept order of equal keys forbids
// avoiding.
void BM_SortAscendingPairs(benchmark::State& state) { sortKeys(state, Order::AscendingPairs); }
BENCHMARK(BM_SortRandom)->Arg(2000)->Arg(4000)->Arg(6000)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAscending)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortDescending)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortFewKeys)->Arg(8000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SortAscendingPairs)->Arg(4000)->Arg(8000)->Unit(benchmark::kMillisecond);

// 600 objects sharing pools sized like the Stage's: each shape a level of 75 corners (the colour pool of 45,000
// corners spread over 600 objects), lit by one parallel light as the renderer does for unfixed objects.
struct World {
    static constexpr int kCornersPerShape = engine::kColorPoolSize / engine::kShapeCount;
    std::unique_ptr<engine::Vector3[]> normals{new engine::Vector3[engine::kNormalPoolSize]};
    std::unique_ptr<engine::Vector3[]> vertices{new engine::Vector3[engine::kVertexPoolSize]};
    std::unique_ptr<std::int32_t[]> vertexIndex{new std::int32_t[engine::kCornerPoolSize]};
    std::unique_ptr<std::int32_t[]> normalIndex{new std::int32_t[engine::kCornerPoolSize]};
    std::unique_ptr<std::int32_t[]> textureId{new std::int32_t[engine::kTextureIdPoolSize]};
    std::unique_ptr<engine::Color[]> colors{new engine::Color[engine::kColorPoolSize]};
    std::unique_ptr<engine::Shape[]> shapes{new engine::Shape[engine::kShapeCount]()};
    std::unique_ptr<engine::Object[]> objects{new engine::Object[engine::kShapeCount]()};

    // Seed 5 builds the same world on every run. Before normalizing, each normal gets x and z in
    // -100 to 99 and y in 0 to 199, so none points downward; each vertex is its normal times 10.
    World()
    {
        std::mt19937 generator(5);
        for (int i = 0; i < engine::kNormalPoolSize; ++i) {
            engine::Vector3 n{static_cast<float>(generator() % 200) - 100.0f, static_cast<float>(generator() % 200),
                              static_cast<float>(generator() % 200) - 100.0f};
            engine::normalize3D(n);
            normals[i] = n;
            vertices[i] = {n.x * 10, n.y * 10, n.z * 10};
        }
        for (int s = 0; s < engine::kShapeCount; ++s) {
            engine::ShapeImage& level = shapes[s].mutableLevels()[0];
            const int corner = s * kCornersPerShape;
            // Each shape owns its own slice of every pool: 25 vertices and normals from s * 25,
            // corners from s * kCornersPerShape, and one texture id per three corners from corner
            // / 3. With 75 corners per shape, shape 2 starts at vertex 50, corner 150 and texture
            // id 50.
            const int vertex = s * 25;
            level = {1, 25, vertices.get() + vertex, 25, normals.get() + vertex, kCornersPerShape,
                     vertexIndex.get() + corner, normalIndex.get() + corner, textureId.get() + corner / 3, nullptr};
            for (int c = 0; c < kCornersPerShape; ++c) {
                // Indices run from 0 to 24, which keeps them within the shape's own 25 vertices
                // and normals.
                level.vertexIndex[c] = static_cast<std::int32_t>(generator() % 25);
                level.normalIndex[c] = static_cast<std::int32_t>(generator() % 25);
            }
            for (int p = 0; p < kCornersPerShape / 3; ++p)
                level.textureId[p] = -1;
            shapes[s].totalVertices = 25;
            shapes[s].totalNormals = 25;
            shapes[s].totalIndices = kCornersPerShape;
            shapes[s].shareLevels();
            shapes[s].computeBounds();
            // Each object lights into its own kCornersPerShape slice of the shared colour pool, so
            // the objects' colours never overlap.
            objects[s].initBy(nullptr, shapes.get(), s, colors.get() + corner, 0, s % 6, {1, 2, 3}, {0, 0, 1},
                              {0, 1, 0}, s * 7, s * 13, s * 3);
        }
    }
};

void BM_LightObjects(benchmark::State& state)
{
    // The tables are loaded and the world is built outside the timed loop, so only the lighting is
    // measured.
    bench::loadTables();
    World world;
    const engine::Color light{0.9f, 0.85f, 0.8f, 1.0f};
    const engine::Vector3 direction{0.3f, -1.0f, 0.2f};
    for (auto _ : state) {
        for (int s = 0; s < engine::kShapeCount; ++s)
            world.objects[s].computeParallelLightAll(light, direction);
        // The lighting writes into the colour pool; marking it here keeps the loop's work from
        // being optimised away.
        benchmark::DoNotOptimize(world.colors.get());
    }
    // Items are objects lit, kShapeCount of them per iteration.
    state.SetItemsProcessed(state.iterations() * engine::kShapeCount);
}
BENCHMARK(BM_LightObjects)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
