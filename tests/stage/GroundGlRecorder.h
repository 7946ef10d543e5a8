#pragma once
// Records the OpenGL calls the ground draws make through the object drawing table: the state calls as text, each
// primitive's kind and vertices with the texture coordinate and colour sent before them, and the colour calls. With `forward` set the calls also go
// to the real OpenGL, so a frame is drawn and checked at once.

#include <GL/gl.h>

#include <string>
#include <vector>

#include "engine/Color.h"
#include "engine/ObjectDrawGl.h"
#include "stage/Stage.h"

namespace stagetests {

struct RecordedVertex {
    float x, y, z;
    float s, t;
    engine::Color color;
    bool colored;
};

struct GroundGlRecorder {
    struct State {
        std::vector<std::string> calls;
        std::vector<std::vector<RecordedVertex>> primitives;
        std::vector<GLenum> modes;  // each primitive's kind
        int colorCalls = 0;
        float s = 0, t = 0;
        engine::Color color{0, 0, 0, 0};
        bool colored = false;
        bool forward = false;
    };

    static State& state()
    {
        static State s;
        return s;
    }

    static void install(bool forward)
    {
        state() = State{};
        state().forward = forward;
        engine::ObjectDrawGl& gl = engine::objectDrawGl();
        gl.begin = [](GLenum mode) {
            state().calls.push_back(mode == GL_TRIANGLE_STRIP ? "Begin strip" : "Begin other");
            state().primitives.emplace_back();
            state().modes.push_back(mode);
            if (state().forward)
                glBegin(mode);
        };
        gl.end = [] {
            state().calls.push_back("End");
            if (state().forward)
                glEnd();
        };
        gl.enable = [](GLenum cap) {
            state().calls.push_back(cap == GL_TEXTURE_2D ? "Enable texture" : "Enable other");
            if (state().forward)
                glEnable(cap);
        };
        gl.disable = [](GLenum cap) {
            state().calls.push_back(cap == GL_TEXTURE_2D ? "Disable texture" : "Disable other");
            if (state().forward)
                glDisable(cap);
        };
        gl.bindTexture = [](GLenum target, GLuint name) {
            state().calls.push_back("Bind " + std::to_string(name));
            if (state().forward)
                glBindTexture(target, name);
        };
        gl.color4fv = [](const GLfloat* c) {
            state().color = {c[0], c[1], c[2], c[3]};
            state().colored = true;
            ++state().colorCalls;
            if (state().forward)
                glColor4fv(c);
        };
        gl.texCoord2f = [](GLfloat s, GLfloat t) {
            state().s = s;
            state().t = t;
            if (state().forward)
                glTexCoord2f(s, t);
        };
        gl.texCoord2fv = [](const GLfloat* st) {
            state().s = st[0];
            state().t = st[1];
            if (state().forward)
                glTexCoord2fv(st);
        };
        gl.vertex3fv = [](const GLfloat* v) {
            State& s = state();
            if (!s.primitives.empty())
                s.primitives.back().push_back({v[0], v[1], v[2], s.s, s.t, s.color, s.colored});
            s.colored = false;
            if (s.forward)
                glVertex3fv(v);
        };
        gl.getFloatv = [](GLenum name, GLfloat* values) {
            state().calls.push_back("GetFloatv");
            if (state().forward)
                glGetFloatv(name, values);
        };
    }

    static void uninstall() { engine::resetObjectDrawGl(); }
};

// The course's draw, recorded only, with one scenery placement in the window.
inline void recordDrawWithOnePlacement(stage::Stage& stage)
{
    stage.placementCount = 1;
    stage.placements[0] = {3, 15000, {0.0f, 0.0f, 0.0f}, 0};
    stage.placementFirst = 0;
    stage.placementLast = 1;
    stage.drawEntryCount = 0;
    GroundGlRecorder::install(false);
    stage.drawCourse();
    GroundGlRecorder::uninstall();
}

}  // namespace stagetests
