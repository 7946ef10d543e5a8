// Drawing 600 objects, as a busy frame of the stage renderer does: 40 triangles each in runs of three textures, every
// fourth object with translucent planes captured as strips. Once into a headless context (glFinish included), once
// against no-op GL calls for the drawing code's own cost.

#include <benchmark/benchmark.h>

#include <GL/gl.h>

#include <memory>
#include <vector>

#include "engine/Object.h"
#include "engine/ObjectDrawGl.h"
#include "engine/PrimitiveBatch.h"
#include "engine/Strip.h"
#include "engine/Texture.h"
#include "host/EglPbufferContext.h"

namespace {

constexpr int kObjects = 600;
constexpr int kPlanes = 40;
constexpr int kMaxStrips = 4000;

// Two shapes share one geometry of 40 triangles and differ only in texture ids; all 600 objects
// are built on them.
struct Scene {
    // Three vertices of their own per plane; no corner is shared.
    std::vector<engine::Vector3> vertices = std::vector<engine::Vector3>(3 * kPlanes);
    // One upward normal, which every corner uses, since normalIndex starts as all zeros.
    std::vector<engine::Vector3> normals = std::vector<engine::Vector3>(1, engine::Vector3{0, 1, 0});
    std::vector<std::int32_t> vertexIndex = std::vector<std::int32_t>(3 * kPlanes);
    std::vector<std::int32_t> normalIndex = std::vector<std::int32_t>(3 * kPlanes);
    std::vector<std::int32_t> textureId[2] = {std::vector<std::int32_t>(kPlanes), std::vector<std::int32_t>(kPlanes)};
    std::vector<engine::Vector2> uv = std::vector<engine::Vector2>(3 * kPlanes);
    // A block of 3 * kPlanes colours for each object, handed out at colors.data() + 3 * kPlanes *
    // i.
    std::vector<engine::Color> colors = std::vector<engine::Color>(3 * kPlanes * kObjects);
    std::unique_ptr<engine::Texture[]> slots = std::make_unique<engine::Texture[]>(engine::kTextureSlots);
    std::unique_ptr<engine::Shape[]> shapes = std::make_unique<engine::Shape[]>(2);
    std::unique_ptr<engine::Object[]> objects = std::make_unique<engine::Object[]>(kObjects);
    std::unique_ptr<engine::Strip[]> strips = std::make_unique<engine::Strip[]>(kMaxStrips);

    Scene()
    {
        // The planes lie on a grid eight wide at depth -0.5: plane 13 sits at x 0.05, y 0.01, and
        // the 40 planes fill five rows.
        for (int p = 0; p < kPlanes; ++p) {
            const float x = static_cast<float>(p % 8) * 0.01f;
            const float y = static_cast<float>(p / 8) * 0.01f;
            vertices[3 * p] = {x, y, -0.5f};
            vertices[3 * p + 1] = {x + 0.01f, y, -0.5f};
            vertices[3 * p + 2] = {x, y + 0.01f, -0.5f};
            for (int k = 0; k < 3; ++k) {
                vertexIndex[3 * p + k] = 3 * p + k;
                // Corner k gets u of 0, 0.5 or 1, all at v 0.5.
                uv[3 * p + k] = {0.5f * static_cast<float>(k), 0.5f};
            }
            // Sorted by slot as the model tools leave them: untextured, slot 2, planar slot 2, then slot 5.
            const std::int32_t opaque = p < 10 ? -1 : (p < 20 ? 2 : (p < 30 ? 10002 : 5));
            textureId[0][p] = opaque;
            // Shape 1 keeps shape 0's ids except for the last ten planes, which take slot 9, made
            // translucent below.
            textureId[1][p] = p >= 30 ? 9 : opaque;
        }
        slots[2].planarScale = 50.0f;
        slots[9].translucent = 1;
        for (int s = 0; s < 2; ++s) {
            // Only level 0 carries the geometry; levels 1 and 2 are emptied before the levels are
            // shared and the bounds computed.
            engine::ShapeImage& level = shapes[s].mutableLevels()[0];
            level = {1, 3 * kPlanes, vertices.data(), 1, normals.data(), 3 * kPlanes, vertexIndex.data(),
                     normalIndex.data(), textureId[s].data(), uv.data()};
            shapes[s].mutableLevels()[1].clear();
            shapes[s].mutableLevels()[2].clear();
            shapes[s].shareLevels();
            shapes[s].computeBounds();
        }
        for (int i = 0; i < kObjects; ++i) {
            // Every fourth object uses shape 1, so 150 of the 600 carry the translucent planes.
            objects[i].initBy(slots.get(), shapes.get(), i % 4 == 0 ? 1 : 0, colors.data() + 3 * kPlanes * i, 0,
                              engine::kPlaceFixed, {0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 0, 0, 0);
            objects[i].setShadingAll({0.5f, 0.6f, 0.7f, 1.0f});
        }
    }

    int drawAll()
    {
        // Starts at zero each call and gathers the strips of all objects; it is returned so
        // DoNotOptimize keeps the drawing.
        int stripCount = 0;
        for (int i = 0; i < kObjects; ++i)
            objects[i].draw(0, 0, 1.0f, strips.get(), &stripCount);
        return stripCount;
    }
};

// Argument 0: the immediate submission, call by call; 1: client-side arrays.
void BM_Draw600ObjectsHeadless(benchmark::State& state)
{
    const auto context = host::createEglPbufferContext({512, 384, true, 16, 8, 0, 0, ""});
    // Without a current headless context, the benchmark is skipped before anything is drawn.
    if (!context || !context->makeCurrent()) {
        state.SkipWithError("no headless OpenGL context");
        return;
    }
    // The submission mode is set for the whole engine before the scene is built and put back by
    // reset after the loop.
    engine::PrimitiveBatch::setSubmission(state.range(0) == 0 ? engine::Submission::Immediate
                                                              : engine::Submission::Arrays);
    Scene scene;
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        benchmark::DoNotOptimize(scene.drawAll());
        // Waits for the rasteriser, so each iteration's time includes the GPU's work and not just
        // the queuing of calls.
        glFinish();
    }
    engine::PrimitiveBatch::reset();
}
BENCHMARK(BM_Draw600ObjectsHeadless)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_Draw600ObjectsNoGl(benchmark::State& state)
{
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    // Every GL entry the drawing code calls becomes a no-op; the matrix read fills 16 zeros so the
    // code gets defined values.
    gl = {[](GLenum) {},
          [] {},
          [](GLenum) {},
          [](GLenum) {},
          [](GLenum, GLuint) {},
          [](const GLfloat*) {},
          [](GLfloat, GLfloat) {},
          [](const GLfloat*) {},
          [](const GLfloat*) {},
          [](GLenum, GLfloat* m) { std::fill(m, m + 16, 0.0f); },
          [](GLenum) {},
          [](GLenum) {},
          [](GLint, GLenum, GLsizei, const void*) {},
          [](GLint, GLenum, GLsizei, const void*) {},
          [](GLint, GLenum, GLsizei, const void*) {},
          [](GLenum, GLint, GLsizei) {}};
    Scene scene;
    for (auto _ : state)
        benchmark::DoNotOptimize(scene.drawAll());
    // Puts the real calls back, so nothing run afterwards draws into no-ops.
    engine::resetObjectDrawGl();
}
BENCHMARK(BM_Draw600ObjectsNoGl)->Unit(benchmark::kMicrosecond);

}  // namespace
