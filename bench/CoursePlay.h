#pragma once
// A course played through the real play screen, for the course frame benchmark: the stage loaded as the intro loads
// it, both players flying on the world tick test's scripted inputs (weaving, firing, charging, bombing; their lives
// topped up so that nobody leaves), and the Console's frames run from a fixed random position, so that the course,
// the pattern run's actors, the shots and effects, the boss and the stage end come as in play. The world's OpenGL
// calls can be counted, alone or on their way to OpenGL, and the Console's own drawing dropped.

#include <GL/gl.h>

#include <cstdint>
#include <memory>

#include "bench/BenchConsole.h"
#include "bench/PlayEntry.h"
#include "console/Console.h"
#include "console/ConsoleGl.h"
#include "host/GlContext.h"

namespace bench {

inline constexpr int kCourseFrameWidth = 512;
inline constexpr int kCourseFrameHeight = 384;

// The Console's own OpenGL calls, passed on; while quiet, what would draw is dropped (the set-up and matrix calls
// still go through).
class SwitchableGl final : public console::ConsoleGl {
public:
    bool quiet = false;

    void viewport(int x, int y, int width, int height) override;
    void matrixMode(GLenum mode) override;
    void pushMatrix() override;
    void popMatrix() override;
    void loadIdentity() override;
    void perspective(double fovy, double aspect, double zNear, double zFar) override;
    void ortho2D(double left, double right, double bottom, double top) override;
    void enable(GLenum cap) override;
    void disable(GLenum cap) override;
    void hint(GLenum target, GLenum mode) override;
    void texEnvf(GLenum target, GLenum name, float value) override;
    void blendFunc(GLenum source, GLenum destination) override;
    void depthFunc(GLenum function) override;
    void fogi(GLenum name, int value) override;
    void clearColor(float r, float g, float b, float a) override;
    void clearDepth(double depth) override;
    void clear(GLbitfield mask) override;
    void color4f(float r, float g, float b, float a) override;
    void bindTexture(GLuint name) override;
    void begin(GLenum mode) override;
    void end() override;
    void texCoord2f(float s, float t) override;
    void vertex2f(float x, float y) override;
};

// The headless context at 512 x 384 and the powered-on game.
struct CoursePlay {
    std::unique_ptr<host::GlContext> context;
    SwitchableGl consoleGl;
    ErasedSettings settings;
    SilentSound sound;
    std::unique_ptr<console::Console> game;
    int course = 0;
    int frame = 0;            // frames of play run since enterPlay
    float screenFlash = 0.0f;  // the last undrawn frame's, which drawing it uses up
};

// Opens the context and powers the game on; a null game with `error` set when there is no context or no data set.
void openCoursePlay(CoursePlay& play, const char*& error);

// Course k entered as bench/PlayEntry.h enters it, from the benchmark's fixed random position.
void enterPlay(CoursePlay& play, int course);

// One frame of the play screen on the scripted inputs; false once the play screen has left (the stage was cleared or
// the boss's time ran out).
bool playFrame(CoursePlay& play);

// The same, with the play screen's drawing left to drawPlayFrame.
bool playFrameUndrawn(CoursePlay& play);

// The play screen shows this frame unfaded.
bool unfaded(const CoursePlay& play);

// The whole play frame, as the play screen draws it: the clear, the world and the HUD with the screen flash of the
// last undrawn frame. It can be drawn again and again.
void drawPlayFrame(CoursePlay& play);

// The fill of the whole play frame, drawn once more (bench/FillQuery.h).
std::uint64_t playFrameFill(CoursePlay& play);

// A fill in screens of 512 x 384 fragments.
inline double fillScreens(std::uint64_t fragments)
{
    return static_cast<double>(fragments) / (kCourseFrameWidth * kCourseFrameHeight);
}

// The vertices the world has sent to OpenGL since the count was last cleared.
std::int64_t& worldVertices();

// The world's OpenGL calls dropped, its vertices counted (the matrix reads stay real), and the Console's drawing
// dropped.
void countWorldCalls(CoursePlay& play);
// The world's vertices counted on their way to OpenGL, the Console's drawing made.
void countAndDrawWorldCalls(CoursePlay& play);
// The real calls again, with the batch knowing nothing of OpenGL's texturing.
void realCalls(CoursePlay& play);

}  // namespace bench
