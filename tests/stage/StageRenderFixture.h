#pragma once
// A Stage ready to draw a frame in the test context: the real trigonometry tables, a 64 x 48 viewport with the
// game's projection, blending and depth test as the Console sets them, and the camera at the origin looking down -z,
// so that world coordinates are eye coordinates. Records are added with small helpers.

#include <GL/gl.h>
#include <GL/glu.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/PrimitiveBatch.h"
#include "engine/Texture.h"
#include "engine/Trigonom.h"
#include "stage/Stage.h"
#include "stage/StageRenderer.h"
#include "tests/engine/TrigonomFixture.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingDrawGl.h"

namespace stagetests {

inline constexpr int kViewWidth = 64;
inline constexpr int kViewHeight = 48;

class StageRender : public testsupport::GlTest {
protected:
    static void SetUpTestSuite() { enginetest::loadGeneratedTables(); }
    static void TearDownTestSuite() { engine::Trigonom::tables().reset(); }

    void SetUp() override
    {
        GlTest::SetUp();
        if (IsSkipped())
            return;
        engine::resetTexturesForTests();
        stage = std::make_unique<stage::Stage>();
        stage->initialize();
        // No ground: these frames hold only what each test lists.
        stage->scenerySelector = -1;
        stage->fovTanY = static_cast<float>(std::tan(22.5 * 3.14159265358979 / 180.0));
        stage->fovTanX = stage->fovTanY * kViewWidth / kViewHeight;
        glViewport(0, 0, kViewWidth, kViewHeight);
        glMatrixMode(GL_PROJECTION);
        gluPerspective(45.0, static_cast<double>(kViewWidth) / kViewHeight, 18.0, 18000.0);
        glMatrixMode(GL_MODELVIEW);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthFunc(GL_LEQUAL);
        glEnable(GL_DEPTH_TEST);
        glDisable(GL_TEXTURE_2D);
        glDisable(GL_FOG);
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stage::resetRendererStorage();
        engine::PrimitiveBatch::reset();
    }

    void TearDown() override
    {
        testsupport::RecordingDrawGl::uninstall();
        engine::PrimitiveBatch::reset();
        engine::resetTexturesForTests();
        glDisable(GL_BLEND);
        glDisable(GL_DEPTH_TEST);
        glDepthFunc(GL_LESS);
        glViewport(0, 0, 512, 384);
    }

    stage::Stage& s() { return *stage; }

    void draw() { stage->drawStage({0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, -1.0f}, {0.0f, 1.0f, 0.0f}); }

    // The frame recorded call by call, matrix reads answered by the context.
    void drawRecorded()
    {
        testsupport::RecordingDrawGl::install(true);
        engine::PrimitiveBatch::setSubmission(engine::Submission::Immediate);
        draw();
    }

    // The calls after the frame's read of the model-view matrix (sky and band come before it) whose first word is
    // one of `names`.
    static std::vector<std::string> callsAfterMatrixRead(std::initializer_list<const char*> names)
    {
        const std::vector<std::string>& calls = testsupport::RecordingDrawGl::calls();
        std::vector<std::string> after;
        bool started = false;
        for (const std::string& line : calls) {
            if (!started) {
                started = line == "get MODELVIEW_MATRIX";
                continue;
            }
            const std::string word = line.substr(0, line.find(' '));
            for (const char* name : names) {
                if (word == name) {
                    after.push_back(line);
                    break;
                }
            }
        }
        return after;
    }

    engine::Sprite& addSprite(const engine::Vector3& at, const engine::Color& color, float half,
                              engine::Texture* texture = nullptr)
    {
        engine::Sprite& sprite = stage->sprites[stage->spriteCount++];
        sprite = {texture, color, {0.0f, 0.0f}, {1.0f, 1.0f}, {-half, -half}, {half, half}, at};
        return sprite;
    }

    engine::Plate& addPlate(const engine::Vector3& at, const engine::Color& color, float half,
                            engine::Texture* texture = nullptr)
    {
        engine::Plate& plate = stage->plates[stage->plateCount++];
        plate = {texture,
                 color,
                 {0.0f, 0.0f},
                 {1.0f, 1.0f},
                 {{at.x - half, at.y - half, at.z},
                  {at.x + half, at.y - half, at.z},
                  {at.x + half, at.y + half, at.z},
                  {at.x - half, at.y + half, at.z}},
                 at};
        return plate;
    }

    engine::Strip& addStrip(const engine::Vector3& at, const engine::Color& color, float half,
                            engine::Texture* texture = nullptr)
    {
        engine::Strip& strip = stage->strips[stage->stripCount++];
        strip.vertex[0] = {at.x - half, at.y - half, at.z};
        strip.vertex[1] = {at.x + 2.0f * half, at.y - half, at.z};
        strip.vertex[2] = {at.x - half, at.y + 2.0f * half, at.z};
        strip.texture = texture;
        for (int k = 0; k < 3; ++k) {
            strip.uv[k] = {0.5f * static_cast<float>(k), 0.25f};
            strip.color[k] = color;
        }
        strip.center = at;
        return strip;
    }

    // A pixel of the viewport, rows counted from the bottom as OpenGL counts them.
    static std::array<int, 3> pixel(int x, int y)
    {
        std::uint8_t rgba[4] = {};
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
        return {rgba[0], rgba[1], rgba[2]};
    }

    static std::vector<std::uint8_t> viewportPixels()
    {
        std::vector<std::uint8_t> rgba(kViewWidth * kViewHeight * 4);
        glReadPixels(0, 0, kViewWidth, kViewHeight, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        return rgba;
    }

    std::unique_ptr<stage::Stage> stage;
};

}  // namespace stagetests
