#pragma once
// The fill of what is drawn between begin and end: an occlusion query counting the fragments that pass the depth
// test (GL_SAMPLES_PASSED), with the depth test as the game sets it (off for the sky and the HUD, on for the rest).
// The game blends every fragment it draws and never tests alpha, so these are the fragments the rasteriser shades
// and blends; a fragment behind nearer depth is rejected by the early depth test before it is shaded and is not
// counted, nor is the clear. The count waits for the frame to finish.

#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdint>

namespace bench {

class FillQuery {
public:
    FillQuery() { glGenQueries(1, &name_); }
    ~FillQuery() { glDeleteQueries(1, &name_); }
    FillQuery(const FillQuery&) = delete;
    FillQuery& operator=(const FillQuery&) = delete;

    void begin() { glBeginQuery(GL_SAMPLES_PASSED, name_); }

    std::uint64_t end()
    {
        glEndQuery(GL_SAMPLES_PASSED);
        GLuint64 fragments = 0;
        glGetQueryObjectui64v(name_, GL_QUERY_RESULT, &fragments);
        return fragments;
    }

private:
    GLuint name_ = 0;
};

}  // namespace bench
