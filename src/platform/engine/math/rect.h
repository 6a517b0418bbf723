/*
 * Describes a 2D area by corner and size and derives its other corner, centre and edges on demand,
 * so nothing needs updating when a field changes. Sizes are stored as given, including negative
 * ones.
 */
#pragma once

#include "platform/engine/math/vector2.h"

namespace pev::engine {

// An axis-aligned rectangle given by its minimum corner and size (y grows upwards).
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 min() const { return {x, y}; }
    constexpr Vector2 max() const { return {x + width, y + height}; }
    constexpr Vector2 center() const { return {x + width / 2, y + height / 2}; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    // The minimum edges are inside and the maximum edges outside, so a point on the shared edge of
    // two adjoining rectangles belongs to one of them. A 10 by 10 rectangle at the origin contains
    // (0, 0) but not (10, 5), and a zero-sized one contains nothing.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

}  // namespace pev::engine
