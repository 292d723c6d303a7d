/*
 * Rasterises vector shapes into an antialiased RGBA image. A Shape says whether a point is inside,
 * and a Paint gives a colour for a point; the combinators build new predicates by capturing old
 * ones. Canvas::fill samples each pixel on an 8 by 8 grid and composites the covered,
 * premultiplied paint over the stored pixel, so fills go back to front. bytes turns the
 * premultiplied store into straight-alpha bytes.
 */
#include "tools/canvas.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace art {

namespace {

const int grid = 8;
const double pi = 3.14159265358979323846;

double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

// Rounds after clamping, so 0.5 becomes 128 because lround sends 127.5 away from zero.
unsigned char toByte(double v) { return static_cast<unsigned char>(std::lround(clamp01(v) * 255.0)); }

}

Rgba rgb(int r, int g, int b, double alpha) { return {r / 255.0, g / 255.0, b / 255.0, alpha}; }

Rgba mix(const Rgba& from, const Rgba& to, double t)
{
    const double s = clamp01(t);
    return {from.r + (to.r - from.r) * s, from.g + (to.g - from.g) * s, from.b + (to.b - from.b) * s,
            from.a + (to.a - from.a) * s};
}

Shape disc(double cx, double cy, double r) { return ellipse(cx, cy, r, r); }

Shape ellipse(double cx, double cy, double rx, double ry)
{
    return [=](double x, double y) {
        const double dx = (x - cx) / rx;
        const double dy = (y - cy) / ry;
        return dx * dx + dy * dy <= 1.0;
    };
}

Shape ring(double cx, double cy, double inner, double outer)
{
    return subtract(disc(cx, cy, outer), disc(cx, cy, inner));
}

Shape box(double x0, double y0, double x1, double y1)
{
    return [=](double x, double y) { return x >= x0 && x <= x1 && y >= y0 && y <= y1; };
}

Shape line(double x0, double y0, double x1, double y1, double hw)
{
    return [=](double x, double y) {
        const double dx = x1 - x0;
        const double dy = y1 - y0;
        // t is the point's projection onto the segment, clamped to its ends, so the shape is a
        // capsule of half-width hw with round caps.
        const double t = clamp01(((x - x0) * dx + (y - y0) * dy) / (dx * dx + dy * dy));
        const double ex = x - (x0 + t * dx);
        const double ey = y - (y0 + t * dy);
        return ex * ex + ey * ey <= hw * hw;
    };
}

Shape polygon(std::vector<Point> corners)
{
    return [corners = std::move(corners)](double x, double y) {
        bool inside = false;
        // Even-odd rule: j trails i, so each pass tests the edge from corners[j] to corners[i],
        // and a point with an odd number of edges crossing to its right is inside. An empty list
        // contains nothing.
        for (std::size_t i = 0, j = corners.size() - 1; i < corners.size(); j = i++) {
            const Point& a = corners[i];
            const Point& b = corners[j];
            if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x)
                inside = !inside;
        }
        return inside;
    };
}

Shape wedge(double cx, double cy, double fromDeg, double toDeg)
{
    return [=](double x, double y) {
        // atan2 gives -180 to 180 degrees, and whole turns are added until the angle reaches
        // fromDeg; with fromDeg 270 and toDeg 360, a point at -45 becomes 315 and is inside.
        double deg = std::atan2(y - cy, x - cx) * 180.0 / pi;
        while (deg < fromDeg)
            deg += 360.0;
        return deg <= toDeg;
    };
}

Shape unite(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) || b(x, y); };
}

Shape intersect(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && b(x, y); };
}

Shape subtract(Shape a, Shape b)
{
    return [a = std::move(a), b = std::move(b)](double x, double y) { return a(x, y) && !b(x, y); };
}

Paint solid(const Rgba& colour)
{
    return [colour](double, double) { return colour; };
}

Paint linear(Point from, const Rgba& c0, Point to, const Rgba& c1)
{
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double len2 = dx * dx + dy * dy;
    // The projection of the point onto from-to, as a fraction of its length, picks the mix: 0 at
    // from, 1 at to, clamped beyond.
    return [=](double x, double y) { return mix(c0, c1, ((x - from.x) * dx + (y - from.y) * dy) / len2); };
}

Paint radial(Point centre, double radius, const Rgba& inner, const Rgba& outer)
{
    return [=](double x, double y) { return mix(inner, outer, std::hypot(x - centre.x, y - centre.y) / radius); };
}

Canvas::Canvas(int width, int height)
    : w(width), h(height), premultiplied(static_cast<std::size_t>(width) * height, Rgba{0, 0, 0, 0})
{
}

void Canvas::fill(const Shape& shape, const Paint& paint)
{
    const double samples = grid * grid;
    for (int py = 0; py < h; ++py) {
        for (int px = 0; px < w; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < grid; ++sy) {
                for (int sx = 0; sx < grid; ++sx) {
                    const double x = px + (sx + 0.5) / grid;
                    const double y = py + (sy + 0.5) / grid;
                    if (!shape(x, y))
                        continue;
                    const Rgba c = paint(x, y);
                    // Colour is summed premultiplied by alpha, so a half-transparent sample weighs
                    // half.
                    sum = {sum.r + c.r * c.a, sum.g + c.g * c.a, sum.b + c.b * c.a, sum.a + c.a};
                }
            }
            Rgba& d = premultiplied[static_cast<std::size_t>(py) * w + px];
            // Source-over: coverage sum.a / 64 hides that share of what lies below, so 16 opaque
            // samples keep three quarters of the old pixel.
            const double keep = 1.0 - sum.a / samples;
            d = {sum.r / samples + d.r * keep, sum.g / samples + d.g * keep, sum.b / samples + d.b * keep,
                 sum.a / samples + d.a * keep};
        }
    }
}

std::vector<unsigned char> Canvas::bytes() const
{
    std::vector<unsigned char> out;
    out.reserve(premultiplied.size() * 4);
    for (const Rgba& p : premultiplied) {
        const unsigned char a = toByte(p.a);
        // Dividing by alpha undoes premultiplication; a pixel whose alpha rounds to byte 0 is
        // written as all zeros, which also avoids dividing by zero.
        const double unmul = a == 0 ? 0.0 : 1.0 / p.a;
        out.push_back(a == 0 ? 0 : toByte(p.r * unmul));
        out.push_back(a == 0 ? 0 : toByte(p.g * unmul));
        out.push_back(a == 0 ? 0 : toByte(p.b * unmul));
        out.push_back(a);
    }
    return out;
}

}
