// The primitive batch: client-side arrays carry exactly what the call-by-call way sends, primitives stay whole, the
// current colour and coordinate are left as immediate mode leaves them, and deferred texturing changes cost nothing
// when they cancel out. Recorded, and in pixels.

#include <GL/gl.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/PrimitiveBatch.h"
#include "tests/support/GlTestContext.h"
#include "tests/support/RecordingDrawGl.h"

namespace {

using Batch = engine::PrimitiveBatch;
using testsupport::RecordingDrawGl;

// Colours shared by the drawing routines; kGreenHalf's alpha 0.5 is what the tests look for in the
// colour left current.
const GLfloat kRed[4] = {1.0f, 0.0f, 0.0f, 1.0f};
const GLfloat kGreenHalf[4] = {0.0f, 1.0f, 0.0f, 0.5f};
const GLfloat kBlue[4] = {0.0f, 0.0f, 1.0f, 1.0f};

// Primitives of every kind the game sends: a colour before the primitive that its vertices keep, vertices before
// the first colour and coordinate of a primitive, colours that change inside one, a fan, and an empty primitive
// that only sets the colour.
void drawMixedPrimitives()
{
    // Sent before begin, so in array mode it goes out at once and the quad's four vertices take
    // it.
    Batch::color(kBlue);
    Batch::begin(GL_QUADS);
    Batch::texCoord(0.0f, 0.0f);
    Batch::vertex(-0.9f, -0.9f, 0.0f);
    Batch::vertex(-0.1f, -0.9f, 0.0f);
    // A texture coordinate changed part way through: the last two vertices take (1, 1), which
    // stays current after the draw.
    Batch::texCoord(1.0f, 1.0f);
    Batch::vertex(-0.1f, -0.1f, 0.0f);
    Batch::vertex(-0.9f, -0.1f, 0.0f);
    Batch::end();

    // No colour or coordinate before the first two vertices, so in array mode the batch must read
    // back the current colour and texture coordinate to fill them.
    Batch::begin(GL_TRIANGLES);
    Batch::vertex(0.1f, 0.1f, 0.0f);
    Batch::vertex(0.9f, 0.1f, 0.0f);
    Batch::color(kRed);
    Batch::texCoord(0.5f, 0.25f);
    Batch::vertex(0.5f, 0.9f, 0.0f);
    Batch::color(kGreenHalf);
    Batch::vertex(0.1f, 0.2f, 0.0f);
    Batch::vertex(0.9f, 0.2f, 0.0f);
    Batch::vertex(0.5f, 0.6f, 0.0f);
    Batch::end();

    // One centre plus nine rim vertices, so the fan draws as ten.
    Batch::begin(GL_TRIANGLE_FAN);
    Batch::color(kRed);
    Batch::vertex(0.5f, -0.5f, 0.0f);
    Batch::color(kBlue);
    for (int i = 0; i <= 8; ++i) {
        const float x = 0.5f + 0.4f * static_cast<float>(i % 3 - 1);
        const float y = -0.5f + 0.4f * static_cast<float>(i / 3 - 1);
        Batch::vertex(x, y, 0.0f);
    }
    Batch::end();

    // Nothing between begin and end: immediate mode still records a primitive and array mode draws
    // nothing, but both leave kGreenHalf current.
    Batch::begin(GL_TRIANGLES);
    Batch::color(kGreenHalf);
    Batch::end();
}

// A fan and a list of triangles too long for the arrays.
void drawLongPrimitives()
{
    Batch::begin(GL_TRIANGLE_FAN);
    Batch::color(kRed);
    Batch::vertex(0.0f, 0.0f, 0.0f);
    // The fan has kBatchVertices + 11 vertices, more than the arrays hold. The alternating colours
    // give each vertex its own colour.
    for (int i = 0; i < engine::kBatchVertices + 10; ++i) {
        const float angle = static_cast<float>(i) / 2000.0f;
        Batch::color(i % 2 == 0 ? kBlue : kGreenHalf);
        Batch::vertex(0.9f - angle * 0.01f, angle * 0.01f - 0.9f, 0.0f);
    }
    Batch::end();
    Batch::begin(GL_TRIANGLES);
    // kBatchVertices + 3 vertices, also more than the arrays hold.
    for (int i = 0; i < engine::kBatchVertices + 3; ++i)
        Batch::vertex(-0.9f + 0.0001f * static_cast<float>(i % 7), -0.9f + 0.5f * static_cast<float>(i % 3), 0.0f);
    Batch::end();
}

// Installs the recording OpenGL, resets the batch and picks the submission mode before drawing,
// then returns the primitives the recorder saw.
std::vector<testsupport::RecordedPrimitive> recordedAs(engine::Submission submission,
                                                       const std::function<void()>& draw)
{
    RecordingDrawGl::install(false);
    Batch::reset();
    Batch::setSubmission(submission);
    draw();
    return RecordingDrawGl::primitives();
}

class PrimitiveBatchCalls : public testing::Test {
protected:
    // Removes the recorder and resets the batch so the next test draws against a fresh batch.
    void TearDown() override
    {
        RecordingDrawGl::uninstall();
        Batch::reset();
    }
};

TEST_F(PrimitiveBatchCalls, ArraysCarryWhatImmediateModeSends)
{
    const auto immediate = recordedAs(engine::Submission::Immediate, drawMixedPrimitives);
    const auto arrays = recordedAs(engine::Submission::Arrays, drawMixedPrimitives);
    ASSERT_EQ(immediate.size(), 4u);
    // For the three primitives that draw anything, array mode must match immediate mode vertex for
    // vertex.
    EXPECT_EQ(arrays, std::vector(immediate.begin(), immediate.begin() + 3)) << "the empty primitive draws nothing";
    EXPECT_EQ(immediate[0].vertices[1].b, 1.0f) << "the colour given before the primitive";
    EXPECT_EQ(immediate[1].vertices[0].b, 1.0f) << "the colour current before the first one inside";
    EXPECT_EQ(immediate[1].vertices[3].a, 0.5f);
}

TEST_F(PrimitiveBatchCalls, EachPrimitiveIsOneDrawAndLeavesTheLastColourAndCoordinateCurrent)
{
    recordedAs(engine::Submission::Arrays, drawMixedPrimitives);
    // The recorder lists the chosen calls in order. In array mode no begin or vertex appears,
    // since each primitive becomes one drawArrays.
    const std::vector<std::string> expected = {
        "color 0 0 1 1",                // outside a primitive: at once
        "drawArrays QUADS 4",
        "texcoord 1 1",                 // as immediate mode leaves them
        "get CURRENT_COLOR",            // the triangles' first vertices took the colour current before them
        "get CURRENT_TEXTURE_COORDS",
        "drawArrays TRIANGLES 6",
        "color 0 1 0 0.5",
        "texcoord 0.5 0.25",
        "drawArrays TRIANGLE_FAN 10",
        "color 0 0 1 1",
        "color 0 1 0 0.5",              // the empty primitive still sets the colour
    };
    EXPECT_EQ(RecordingDrawGl::callsNamed({"color", "texcoord", "drawArrays", "get", "begin", "vertex"}), expected);
}

// Neither the fan nor the triangle list fits, so array mode sends both call by call with begin and
// end and no drawArrays. The recorded primitives still equal immediate mode's.
TEST_F(PrimitiveBatchCalls, APrimitiveTooLongForTheArraysGoesOnCallByCallAndStaysWhole)
{
    const auto immediate = recordedAs(engine::Submission::Immediate, drawLongPrimitives);
    const auto arrays = recordedAs(engine::Submission::Arrays, drawLongPrimitives);
    EXPECT_EQ(arrays, immediate);
    ASSERT_EQ(arrays.size(), 2u);
    EXPECT_TRUE(RecordingDrawGl::callsNamed({"drawArrays"}).empty());
    EXPECT_EQ(RecordingDrawGl::callsNamed({"begin", "end"}),
              (std::vector<std::string>{"begin TRIANGLE_FAN", "end", "begin TRIANGLES", "end"}));
}

// The model-view matrix is read in the middle of a primitive. Immediate mode records an end before
// the read and a new begin after it. Array mode reads first and still draws all six vertices in
// one call.
TEST_F(PrimitiveBatchCalls, TheModelViewReadKeepsThePrimitiveWhole)
{
    const auto draw = [] {
        GLfloat m[16];
        Batch::begin(GL_TRIANGLES);
        Batch::vertex(0.0f, 0.0f, 0.0f);
        Batch::vertex(1.0f, 0.0f, 0.0f);
        Batch::vertex(0.0f, 1.0f, 0.0f);
        Batch::readModelView(m);
        Batch::vertex(0.0f, 0.0f, 1.0f);
        Batch::vertex(1.0f, 0.0f, 1.0f);
        Batch::vertex(0.0f, 1.0f, 1.0f);
        Batch::end();
    };
    recordedAs(engine::Submission::Immediate, draw);
    EXPECT_EQ(RecordingDrawGl::callsNamed({"begin", "end", "get"}),
              (std::vector<std::string>{"begin TRIANGLES", "end", "get MODELVIEW_MATRIX", "begin TRIANGLES", "end"}));
    recordedAs(engine::Submission::Arrays, draw);
    EXPECT_EQ(RecordingDrawGl::callsNamed({"get", "drawArrays"}),
              (std::vector<std::string>{"get MODELVIEW_MATRIX", "drawArrays TRIANGLES 6"}));
}

// Name 0 stands for texturing off; any other name enables and binds it. One triangle is then
// drawn.
void texturedRun(GLuint name)
{
    if (name == 0)
        Batch::disableTexture();
    else
        Batch::enableTexture(name);
    Batch::begin(GL_TRIANGLES);
    Batch::vertex(0.0f, 0.0f, 0.0f);
    Batch::vertex(1.0f, 0.0f, 0.0f);
    Batch::vertex(0.0f, 1.0f, 0.0f);
    Batch::end();
}

TEST_F(PrimitiveBatchCalls, DeferredTexturingSendsOnlyWhatChangesBeforeADraw)
{
    recordedAs(engine::Submission::Arrays, [] {
        const engine::DeferredTextureState deferred;
        texturedRun(7);
        // Off and on again with the same texture between two draws, as two objects do: nothing to send.
        Batch::disableTexture();
        texturedRun(7);
        texturedRun(9);
        Batch::disableTexture();
        Batch::enableTexture(4);
        Batch::disableTexture();
    });
    // Trace: the first draw needs texturing on with 7. Off and on with 7 again leaves nothing to
    // send, and the third draw only rebinds to 9. The final disable, enable 4, disable reach
    // OpenGL when the scope ends, as disable and bind 4.
    const std::vector<std::string> expected = {
        "enable TEXTURE_2D", "bind 7",  "drawArrays TRIANGLES 3", "drawArrays TRIANGLES 3",
        "bind 9",            "drawArrays TRIANGLES 3", "disable TEXTURE_2D", "bind 4",
    };
    EXPECT_EQ(RecordingDrawGl::callsNamed({"enable", "disable", "bind", "drawArrays"}), expected)
        << "at the scope's end OpenGL is left as the calls left it: texturing off, 4 bound";
}

// The draw in the inner scope comes before any texturing call and sends no texture state. The
// inner scope's end leaves enableTexture(3) pending for the outer scope, whose end sends it.
TEST_F(PrimitiveBatchCalls, ADrawBeforeAnyTexturingCallInAScopeLeavesTexturingAsFound)
{
    recordedAs(engine::Submission::Arrays, [] {
        const engine::DeferredTextureState outer;
        {
            const engine::DeferredTextureState inner;
            Batch::begin(GL_TRIANGLES);
            Batch::vertex(0.0f, 0.0f, 0.0f);
            Batch::end();
            Batch::enableTexture(3);
        }
        EXPECT_TRUE(RecordingDrawGl::callsNamed({"enable", "bind"}).empty()) << "the inner scope's end applies nothing";
    });
    EXPECT_EQ(RecordingDrawGl::callsNamed({"enable", "bind"}),
              (std::vector<std::string>{"enable TEXTURE_2D", "bind 3"}));
}

TEST_F(PrimitiveBatchCalls, OutsideAScopeAndCallByCallTexturingChangesAtOnce)
{
    // Array mode without a DeferredTextureState, and immediate mode even with one, send every
    // texturing call at once. Three calls give five recorded entries, and the repeated 6 is sent
    // again.
    for (const engine::Submission submission : {engine::Submission::Arrays, engine::Submission::Immediate}) {
        recordedAs(submission, [submission] {
            std::unique_ptr<engine::DeferredTextureState> deferred;
            if (submission == engine::Submission::Immediate)
                deferred = std::make_unique<engine::DeferredTextureState>();
            Batch::enableTexture(6);
            Batch::disableTexture();
            Batch::enableTexture(6);
        });
        EXPECT_EQ(RecordingDrawGl::callsNamed({"enable", "disable", "bind"}),
                  (std::vector<std::string>{"enable TEXTURE_2D", "bind 6", "disable TEXTURE_2D", "enable TEXTURE_2D",
                                            "bind 6"}));
    }
}

// Both ways into the real context, pixel for pixel.
class PrimitiveBatchPixels : public testsupport::GlTest {
protected:
    // Only the batch is reset; the GL context itself is handled by testsupport::GlTest.
    void TearDown() override { Batch::reset(); }

    // Clears to a non-black colour and blends by source alpha, so half-transparent vertices change
    // the pixels. Reads back the whole viewport as RGBA bytes and expects no OpenGL error.
    std::vector<std::uint8_t> drawnAs(engine::Submission submission, const std::function<void()>& draw)
    {
        Batch::setSubmission(submission);
        glViewport(0, 0, kSide, kSide);
        glClearColor(0.1f, 0.2f, 0.3f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        draw();
        glDisable(GL_BLEND);
        std::vector<std::uint8_t> pixels(kSide * kSide * 4);
        glReadPixels(0, 0, kSide, kSide, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        return pixels;
    }

    // Side of the square viewport read back, in pixels.
    static constexpr int kSide = 48;
};

TEST_F(PrimitiveBatchPixels, BothWaysDrawTheSamePixels)
{
    // Each drawing is rendered both ways into the same framebuffer, and the two pixel buffers must
    // match byte for byte.
    for (const auto& draw : {std::function<void()>(drawMixedPrimitives), std::function<void()>(drawLongPrimitives)}) {
        const auto immediate = drawnAs(engine::Submission::Immediate, draw);
        const auto arrays = drawnAs(engine::Submission::Arrays, draw);
        EXPECT_EQ(arrays, immediate);
    }
    // The colour left current is the same too: a point drawn without one of its own.
    const auto leftOver = [] {
        drawMixedPrimitives();
        GLfloat current[4];
        glGetFloatv(GL_CURRENT_COLOR, current);
        EXPECT_EQ(current[3], 0.5f);
    };
    drawnAs(engine::Submission::Arrays, leftOver);
    drawnAs(engine::Submission::Immediate, leftOver);
}

}  // namespace
