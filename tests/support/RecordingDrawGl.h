/*
 * All recording goes through one function-local State shared by the static members. install points
 * each entry of engine::objectDrawGl() at a lambda that appends a text line to calls and updates
 * State, and tests then read calls() and primitives(). Immediate vertices copy the latched current
 * colour and coordinate, while drawArrays reads the registered client arrays, so both paths end as
 * RecordedPrimitive values that compare with ==. install clears first; uninstall restores the real
 * table and leaves the recording to be read.
 */
#pragma once
// A recorder on the table of object-drawing OpenGL calls (engine::objectDrawGl), for the engine's and the renderer's
// tests: every call becomes a line of text, and the primitives are rebuilt as OpenGL would assemble them, from
// immediate calls (colour and coordinate latched per vertex) and from glDrawArrays alike, so that the two ways of
// submitting can be compared vertex by vertex. Matrix reads go on to the real context when one is current.

#include <GL/gl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/ObjectDrawGl.h"

namespace testsupport {

struct RecordedVertex {
    float x, y, z;
    float r, g, b, a;
    float s, t;
    // Defaulted comparison: every float must be equal exactly, with no tolerance.
    bool operator==(const RecordedVertex&) const = default;
};

struct RecordedPrimitive {
    GLenum mode;
    GLuint texture;  // bound when it was drawn; 0 with texturing off
    std::vector<RecordedVertex> vertices;
    bool operator==(const RecordedPrimitive&) const = default;
};

class RecordingDrawGl {
public:
    // Installs the recorder; `forwardMatrixReads` passes glGetFloatv on to the current context.
    static void install(bool forwardMatrixReads = true);
    // Back to the real calls.
    static void uninstall() { engine::resetObjectDrawGl(); }

    // A mutable reference into the shared state, so tests may clear or edit the log between steps.
    static std::vector<std::string>& calls() { return state().calls; }
    static std::vector<RecordedPrimitive>& primitives() { return state().primitives; }
    // Only the lines that start with one of the given words.
    static std::vector<std::string> callsNamed(std::initializer_list<const char*> names);
    static void clear();
    // What glGetFloatv answers when reads are not forwarded.
    static GLfloat* fakeMatrix() { return state().fakeMatrix; }

    static const char* enumName(GLenum value);

private:
    struct State {
        std::vector<std::string> calls;
        std::vector<RecordedPrimitive> primitives;
        bool forward = true;
        bool open = false;
        bool texturing = false;
        GLuint bound = 0;
        // The latched values start as OpenGL's initial current colour (opaque white) and texture
        // coordinate (0, 0); immediate calls overwrite parts of them and every vertex copies them.
        RecordedVertex current{0, 0, 0, 1, 1, 1, 1, 0, 0};
        // Set by the pointer calls; drawArrays reads them as tightly packed floats, whatever size,
        // type or stride was given.
        const GLfloat* vertexArray = nullptr;
        const GLfloat* colorArray = nullptr;
        const GLfloat* texCoordArray = nullptr;
        bool colorArrayOn = false;
        bool texCoordArrayOn = false;
        // Identity by default and writable through fakeMatrix(); clear leaves it alone, so an edit
        // outlasts later installs.
        GLfloat fakeMatrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    };
    static State& state()
    {
        // A function-local static, so the state exists once per program and is built on first use
        // by whichever lambda reaches it first.
        static State s;
        return s;
    }
    static void add(const std::string& line) { state().calls.push_back(line); }
    static std::string number(double value)
    {
        char text[32];
        // Six significant digits in %g form, so 0.5 logs as 0.5 and 1234567 as 1.23457e+06.
        std::snprintf(text, sizeof text, "%.6g", value);
        return text;
    }
    static void startPrimitive(GLenum mode)
    {
        State& s = state();
        // The texture is taken when the primitive starts: 0 unless GL_TEXTURE_2D was enabled
        // through the recorder, otherwise the last name bound through it.
        s.primitives.push_back({mode, s.texturing ? s.bound : 0u, {}});
    }
};

inline const char* RecordingDrawGl::enumName(GLenum value)
{
    switch (value) {
    case GL_TRIANGLES: return "TRIANGLES";
    case GL_QUADS: return "QUADS";
    case GL_TRIANGLE_FAN: return "TRIANGLE_FAN";
    case GL_TRIANGLE_STRIP: return "TRIANGLE_STRIP";
    case GL_LINES: return "LINES";
    case GL_LINE_STRIP: return "LINE_STRIP";
    case GL_TEXTURE_2D: return "TEXTURE_2D";
    case GL_DEPTH_TEST: return "DEPTH_TEST";
    case GL_FOG: return "FOG";
    case GL_MODELVIEW_MATRIX: return "MODELVIEW_MATRIX";
    case GL_PROJECTION_MATRIX: return "PROJECTION_MATRIX";
    case GL_CURRENT_COLOR: return "CURRENT_COLOR";
    case GL_CURRENT_TEXTURE_COORDS: return "CURRENT_TEXTURE_COORDS";
    case GL_VERTEX_ARRAY: return "VERTEX_ARRAY";
    case GL_COLOR_ARRAY: return "COLOR_ARRAY";
    case GL_TEXTURE_COORD_ARRAY: return "TEXTURE_COORD_ARRAY";
    // Any other enum logs as a question mark, so a line such as "enable ?" stands for a value not
    // in this list.
    default: return "?";
    }
}

inline void RecordingDrawGl::install(bool forwardMatrixReads)
{
    // Clearing first drops everything recorded earlier; the forwarding flag is then set anew on
    // each install.
    clear();
    state().forward = forwardMatrixReads;
    engine::ObjectDrawGl& gl = engine::objectDrawGl();
    gl.begin = [](GLenum mode) {
        add(std::string("begin ") + enumName(mode));
        state().open = true;
        startPrimitive(mode);
    };
    gl.end = [] {
        add("end");
        state().open = false;
    };
    gl.enable = [](GLenum capability) {
        add(std::string("enable ") + enumName(capability));
        // Only texturing is tracked, because it alone decides which texture a primitive records.
        if (capability == GL_TEXTURE_2D)
            state().texturing = true;
    };
    gl.disable = [](GLenum capability) {
        add(std::string("disable ") + enumName(capability));
        if (capability == GL_TEXTURE_2D)
            state().texturing = false;
    };
    gl.bindTexture = [](GLenum, GLuint name) {
        add("bind " + std::to_string(name));
        state().bound = name;
    };
    gl.color4fv = [](const GLfloat* c) {
        add("color " + number(c[0]) + " " + number(c[1]) + " " + number(c[2]) + " " + number(c[3]));
        RecordedVertex& v = state().current;
        v.r = c[0];
        v.g = c[1];
        v.b = c[2];
        v.a = c[3];
    };
    gl.texCoord2f = [](GLfloat s, GLfloat t) {
        add("texcoord " + number(s) + " " + number(t));
        state().current.s = s;
        state().current.t = t;
    };
    gl.texCoord2fv = [](const GLfloat* st) {
        add("texcoord " + number(st[0]) + " " + number(st[1]));
        state().current.s = st[0];
        state().current.t = st[1];
    };
    gl.vertex3fv = [](const GLfloat* p) {
        add("vertex " + number(p[0]) + " " + number(p[1]) + " " + number(p[2]));
        State& s = state();
        RecordedVertex v = s.current;
        v.x = p[0];
        v.y = p[1];
        v.z = p[2];
        // A vertex goes to the latest primitive whether or not a begin is still open; before any
        // primitive exists it is only logged.
        if (!s.primitives.empty())
            s.primitives.back().vertices.push_back(v);
    };
    gl.getFloatv = [](GLenum name, GLfloat* values) {
        add(std::string("get ") + enumName(name));
        if (state().forward) {
            // With forwarding, the answer comes from the real context current at the time, not
            // from the latched values.
            glGetFloatv(name, values);
        } else if (name == GL_CURRENT_COLOR) {
            const RecordedVertex& v = state().current;
            values[0] = v.r;
            values[1] = v.g;
            values[2] = v.b;
            values[3] = v.a;
        } else if (name == GL_CURRENT_TEXTURE_COORDS) {
            values[0] = state().current.s;
            values[1] = state().current.t;
            values[2] = 0.0f;
            values[3] = 1.0f;
        } else {
            for (int i = 0; i < 16; ++i)
                values[i] = state().fakeMatrix[i];
        }
    };
    gl.enableClientState = [](GLenum array) {
        add(std::string("enableClient ") + enumName(array));
        if (array == GL_COLOR_ARRAY)
            state().colorArrayOn = true;
        if (array == GL_TEXTURE_COORD_ARRAY)
            state().texCoordArrayOn = true;
    };
    gl.disableClientState = [](GLenum array) {
        add(std::string("disableClient ") + enumName(array));
        if (array == GL_COLOR_ARRAY)
            state().colorArrayOn = false;
        if (array == GL_TEXTURE_COORD_ARRAY)
            state().texCoordArrayOn = false;
    };
    // Pointer calls are not logged; only drawArrays shows up in calls.
    gl.vertexPointer = [](GLint, GLenum, GLsizei, const void* pointer) {
        state().vertexArray = static_cast<const GLfloat*>(pointer);
    };
    gl.colorPointer = [](GLint, GLenum, GLsizei, const void* pointer) {
        state().colorArray = static_cast<const GLfloat*>(pointer);
    };
    gl.texCoordPointer = [](GLint, GLenum, GLsizei, const void* pointer) {
        state().texCoordArray = static_cast<const GLfloat*>(pointer);
    };
    // Assembles the primitive as OpenGL would: positions always come from the vertex array, while
    // colour and coordinate come from their arrays only when enabled and from the latched values
    // otherwise. With first 2 and count 3 it reads floats 6..14 of the vertex array and, when
    // enabled, colour floats 8..19.
    gl.drawArrays = [](GLenum mode, GLint first, GLsizei count) {
        add(std::string("drawArrays ") + enumName(mode) + " " + std::to_string(count));
        State& s = state();
        startPrimitive(mode);
        for (GLsizei i = first; i < first + count; ++i) {
            RecordedVertex v = s.current;
            v.x = s.vertexArray[3 * i];
            v.y = s.vertexArray[3 * i + 1];
            v.z = s.vertexArray[3 * i + 2];
            if (s.colorArrayOn) {
                v.r = s.colorArray[4 * i];
                v.g = s.colorArray[4 * i + 1];
                v.b = s.colorArray[4 * i + 2];
                v.a = s.colorArray[4 * i + 3];
            }
            if (s.texCoordArrayOn) {
                v.s = s.texCoordArray[2 * i];
                v.t = s.texCoordArray[2 * i + 1];
            }
            s.primitives.back().vertices.push_back(v);
        }
    };
}

inline std::vector<std::string> RecordingDrawGl::callsNamed(std::initializer_list<const char*> names)
{
    std::vector<std::string> out;
    for (const std::string& line : calls()) {
        for (const char* name : names) {
            const std::string word = name;
            // Whole-word match: "enable" keeps "enable TEXTURE_2D" but not "enableClient
            // COLOR_ARRAY", because the next character must be a space or the end of the line.
            if (line.compare(0, word.size(), word) == 0 && (line.size() == word.size() || line[word.size()] == ' ')) {
                out.push_back(line);
                // Each line is kept once, in call order, even when several names match it.
                break;
            }
        }
    }
    return out;
}

inline void RecordingDrawGl::clear()
{
    State& s = state();
    s.calls.clear();
    s.primitives.clear();
    // Resets the latched state to its start; the forwarding flag, fake matrix and array pointers
    // keep their values.
    s.open = false;
    s.texturing = false;
    s.bound = 0;
    s.current = {0, 0, 0, 1, 1, 1, 1, 0, 0};
    s.colorArrayOn = false;
    s.texCoordArrayOn = false;
}

}  // namespace testsupport
