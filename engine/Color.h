/*
 * Declares the four-float RGBA value that lighting and drawing pass around, and a few constant
 * colours.
 */
#pragma once
// A colour with alpha, each component normally 0..1. Default construction leaves the fields as they are.

#include "platform/ErrorContext.h"

namespace engine {

struct Color {
    float r;
    float g;
    float b;
    float a;

    // Leaves the components indeterminate, so an array of Color can be allocated without being
    // filled; its values must be written before they are read.
    Color() = default;
    constexpr Color(float pr, float pg, float pb, float pa) : r(pr), g(pg), b(pb), a(pa) {}
    void set(float pr, float pg, float pb, float pa)
    {
        r = pr;
        g = pg;
        b = pb;
        a = pa;
    }

    static const platform::ErrorContext errors;
};

// No padding, so the address of r can be handed to OpenGL as four packed floats, as drawing does
// with gl::color(&color.r).
static_assert(sizeof(Color) == 16);

// Transparent black with alpha 0; Object's clearShadingBy fills shading with it.
inline constexpr Color kClearColor{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Color kBlack{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

}  // namespace engine
