/*
 * Stands in for ConsoleGl in console tests: each override turns its call into a text line through
 * add, so tests can compare the exact sequence of GL calls. begin, texCoord2f and vertex2f also
 * collect geometry, with a texture coordinate latched until the next texCoord2f and stamped on
 * each later vertex. Tests read calls, vertices and primitives directly and clear them as they
 * need.
 */
#pragma once
// A ConsoleGl that records every call as a line of text (numbers with up to six significant digits), and keeps the
// vertices of the last primitive for geometry checks.

#include <cstdio>
#include <string>
#include <vector>

#include "console/ConsoleGl.h"

namespace consoletest {

struct Vertex {
    float x, y, s, t;
};

class RecordingGl : public console::ConsoleGl {
public:
    void viewport(int x, int y, int w, int h) override { add("viewport", x, y, w, h); }
    // Only PROJECTION gets its own name; any other mode is recorded as MODELVIEW.
    void matrixMode(GLenum mode) override { add(mode == GL_PROJECTION ? "matrixMode PROJECTION" : "matrixMode MODELVIEW"); }
    void pushMatrix() override { add("pushMatrix"); }
    void popMatrix() override { add("popMatrix"); }
    void loadIdentity() override { add("loadIdentity"); }
    void perspective(double fovy, double aspect, double n, double f) override { add("perspective", fovy, aspect, n, f); }
    void ortho2D(double l, double r, double b, double t) override { add("ortho2D", l, r, b, t); }
    void enable(GLenum cap) override { add("enable", cap); }
    void disable(GLenum cap) override { add("disable", cap); }
    void hint(GLenum target, GLenum mode) override { add("hint", target, mode); }
    void texEnvf(GLenum target, GLenum name, float value) override { add("texEnvf", target, name, value); }
    void blendFunc(GLenum s, GLenum d) override { add("blendFunc", s, d); }
    void depthFunc(GLenum f) override { add("depthFunc", f); }
    void fogi(GLenum name, int value) override { add("fogi", name, value); }
    void clearColor(float r, float g, float b, float a) override { add("clearColor", r, g, b, a); }
    void clearDepth(double depth) override { add("clearDepth", depth); }
    void clear(GLbitfield mask) override { add("clear", mask); }
    void color4f(float r, float g, float b, float a) override { add("color4f", r, g, b, a); }
    void bindTexture(GLuint name) override { add("bindTexture", name); }
    void begin(GLenum mode) override
    {
        add("begin", mode);
        // vertices holds only the current primitive, while primitives keeps one list per begin
        // until a test clears it.
        vertices.clear();
        primitives.emplace_back();
    }
    void end() override { add("end"); }
    void texCoord2f(float s, float t) override
    {
        // As in immediate-mode GL, this coordinate applies to every following vertex until
        // changed; both start at 0.
        s_ = s;
        t_ = t;
    }
    void vertex2f(float x, float y) override
    {
        vertices.push_back({x, y, s_, t_});
        // Vertices sent before any begin go to vertices only, since there is no primitive to add
        // them to.
        if (!primitives.empty())
            primitives.back().push_back({x, y, s_, t_});
    }

    template <typename... Args>
    void add(const char* name, Args... args)
    {
        std::string line = name;
        // Appended piece by piece: `" " + std::string` inlines into a copy GCC 12 misreads as overflowing.
        ((line += ' ', line += number(static_cast<double>(args))), ...);
        calls.push_back(line);
    }

    static std::string number(double value)
    {
        char text[32];
        // %.6g keeps six significant digits: 1.3333333 prints as "1.33333", 512 as "512" and
        // 1000000 as "1e+06".
        std::snprintf(text, sizeof text, "%.6g", value);
        return text;
    }

    std::vector<std::string> calls;
    std::vector<Vertex> vertices;
    std::vector<std::vector<Vertex>> primitives;

private:
    float s_ = 0;
    float t_ = 0;
};

}  // namespace consoletest
