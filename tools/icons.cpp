/*
 * Draws each icon on its own fixed-size Canvas by building Shapes, inside-tests combined with
 * unite, intersect and subtract, and filling them back to front, so each later fill blends over
 * the earlier ones. Drop shadows are the same shape shifted by moved and filled first in
 * translucent black. picture() turns the finished canvas into a straight-alpha Picture for
 * writePng. The helpers only compose canvas primitives and share no state besides the white
 * colour.
 */
#include "tools/icons.h"

#include <cmath>
#include <utility>
#include <vector>

#include "tools/canvas.h"

namespace art {

namespace {

Picture picture(const Canvas& canvas) { return {canvas.width(), canvas.height(), canvas.bytes()}; }

// Testing the shape at (x − dx, y − dy) shifts it by dx right and dy down: moved(s, 1.5, 1.5)
// holds at (11.5, 11.5) exactly when s holds at (10, 10).
Shape moved(Shape shape, double dx, double dy)
{
    return [shape = std::move(shape), dx, dy](double x, double y) { return shape(x - dx, y - dy); };
}

// Both radii shrink by thickness; windowIcon's upper ring (7.6 by 5.0, thickness 3.4) has a 4.2 by
// 1.6 hole.
Shape ellipseRing(double cx, double cy, double rx, double ry, double thickness)
{
    return subtract(ellipse(cx, cy, rx, ry), ellipse(cx, cy, rx - thickness, ry - thickness));
}

// Needs at least two points; unites one stroke per consecutive pair, and their round ends fill the
// corners.
Shape polyline(const std::vector<Point>& points, double hw)
{
    Shape shape = line(points[0].x, points[0].y, points[1].x, points[1].y, hw);
    for (std::size_t i = 2; i < points.size(); ++i)
        shape = unite(shape, line(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y, hw));
    return shape;
}

// A lens along the direction, halfLength long each way and halfWidth wide in the middle.
Shape spindle(Point centre, Point dir, double halfLength, double halfWidth)
{
    // The outline has 2 × (steps + 1) = 34 corners, along one side from tail to tip and back along
    // the other.
    const int steps = 16;
    std::vector<Point> outline;
    for (int side : {1, -1}) {
        for (int i = 0; i <= steps; ++i) {
            const double along = halfLength * (side * (2.0 * i / steps - 1.0));
            // A parabola across the axis: halfWidth at the middle and zero at both tips; at along
            // = halfLength / 2 it is 0.75 × halfWidth.
            const double across = side * halfWidth * (1.0 - (along / halfLength) * (along / halfLength));
            // Offsets along dir and across its perpendicular (−dir.y, dir.x); dir must be a unit
            // vector for the lengths to hold.
            outline.push_back({centre.x + dir.x * along - dir.y * across, centre.y + dir.y * along + dir.x * across});
        }
    }
    return polygon(outline);
}

// A vertical gradient from the colour at y0 to the one at y1.
Paint vertical(double y0, const Rgba& top, double y1, const Rgba& bottom)
{
    return linear({0, y0}, top, {0, y1}, bottom);
}

// A glossy disc: the body shaded from top to bottom, a darker rim and a soft
// highlight over its upper half.
void glossyDisc(Canvas& c, double cx, double cy, double r, const Rgba& top, const Rgba& bottom)
{
    c.fill(disc(cx, cy, r), vertical(cy - r, top, cy + r, bottom));
    // Rim covers the outer 0.8 pixels at 22 % black, over the body and under the highlight.
    c.fill(ring(cx, cy, r - 0.8, r), rgb(0, 0, 0, 0.22));
    // Centred 0.45 r above the disc centre, fading from 65 % white near the top to clear at the
    // centre row.
    c.fill(ellipse(cx, cy - r * 0.45, r * 0.68, r * 0.42),
           vertical(cy - r * 0.9, rgb(255, 255, 255, 0.65), cy, rgb(255, 255, 255, 0.0)));
}

const Rgba white = rgb(255, 255, 255);

}

Picture windowIcon()
{
    Canvas c(32, 32);
    // Wedge angles run clockwise with y down, so the upper ring keeps 90 to 335 degrees, opening
    // on its lower right, and the lower ring −90 to 155, opening on its upper left.
    const Shape s = unite(intersect(ellipseRing(9.0, 7.0, 7.6, 5.0, 3.4), wedge(9.0, 7.0, 90, 335)),
                          intersect(ellipseRing(9.0, 16.0, 8.0, 5.4, 3.6), wedge(9.0, 16.0, -90, 155)));
    const Shape t = unite(box(18.0, 12.0, 30.0, 15.6), box(22.2, 12.0, 25.8, 30.0));
    const Shape monogram = unite(s, t);
    // Shadow first, shifted 1.5 pixels right and down, so the red shape covers all but its
    // lower-right edge.
    c.fill(moved(monogram, 1.5, 1.5), rgb(0, 0, 0, 0.9));
    c.fill(monogram, rgb(255, 0, 0));
    return picture(c);
}

Picture saveIcon()
{
    Canvas c(20, 20);
    const Shape body = polygon({{1.5, 1.5}, {16.0, 1.5}, {18.5, 4.0}, {18.5, 18.5}, {1.5, 18.5}});
    // The gradient ends are only 2.5 pixels apart along x, so the shading sits at the body's left
    // edge.
    c.fill(body, linear({1.5, 0}, rgb(146, 40, 20), {4.0, 0}, rgb(211, 71, 41)));
    c.fill(box(6.0, 1.5, 14.0, 7.5), vertical(1.5, rgb(214, 214, 213), 7.5, rgb(178, 178, 177)));
    c.fill(box(10.5, 2.5, 12.5, 6.5), rgb(90, 90, 92));
    c.fill(box(4.0, 10.0, 16.0, 18.5), vertical(10.0, white, 18.5, rgb(196, 218, 246)));
    // Three strokes 0.6 pixels tall, centred on these rows of the lower box.
    for (double y : {12.5, 14.5, 16.5})
        c.fill(box(5.0, y - 0.3, 15.0, y + 0.3), rgb(214, 90, 80, 0.55));
    return picture(c);
}

Picture loadIcon()
{
    Canvas c(20, 20);
    const double cs = std::sqrt(3.0) / 2.0; // turned by 30 degrees
    const double sn = 0.5;
    // Turns local (u, v) by 30 degrees about (10, 10); at(0, −8.4) = (10 + 4.2, 10 − 7.27) =
    // (14.2, 2.73).
    auto at = [&](double u, double v) { return Point{10.0 + u * cs - v * sn, 10.0 + u * sn + v * cs}; };
    c.fill(polygon({at(-6.2, -8.4), at(6.2, -8.4), at(6.2, 8.4), at(-6.2, 8.4)}),
           linear(at(0, -8.4), rgb(92, 92, 96), at(0, 8.4), rgb(8, 8, 10)));
    const Point centre = at(0, -2.4);
    c.fill(disc(centre.x, centre.y, 5.3), radial(centre, 5.3, rgb(252, 214, 170), rgb(225, 158, 100)));
    c.fill(ring(centre.x, centre.y, 4.6, 5.3), rgb(150, 90, 40, 0.5));
    c.fill(disc(centre.x, centre.y, 1.2), rgb(40, 40, 44));
    const Point pivot = at(4.3, 6.4);
    const Point tip = at(3.3, 1.2);
    c.fill(line(pivot.x, pivot.y, tip.x, tip.y, 0.8), rgb(205, 205, 208));
    c.fill(disc(pivot.x, pivot.y, 1.4), rgb(190, 190, 194));
    return picture(c);
}

Picture arrowIcon()
{
    Canvas c(16, 19);
    const Point from{2.2, 16.9};
    const Point to{13.8, 2.1};
    // len ≈ 18.8, so dir ≈ (0.62, −0.79) points up and right, normal ≈ (0.79, 0.62), and mid lies
    // 5 pixels up the shaft from the tail.
    const double len = std::hypot(to.x - from.x, to.y - from.y);
    const Point dir{(to.x - from.x) / len, (to.y - from.y) / len};
    const Point normal{-dir.y, dir.x};
    const Point mid{from.x + dir.x * 5.0, from.y + dir.y * 5.0};
    const Shape arrow = unite(line(from.x, from.y, to.x, to.y, 0.85), spindle(mid, dir, 4.6, 2.6));
    c.fill(moved(arrow, 1.1, 0.5), rgb(0, 0, 0, 0.5));
    // The gradient runs across the spindle, 2.6 pixels (its half width) either side of mid: lit on
    // the up-left side, dark on the other.
    const Point lit{mid.x - normal.x * 2.6, mid.y - normal.y * 2.6};
    const Point dark{mid.x + normal.x * 2.6, mid.y + normal.y * 2.6};
    c.fill(arrow, linear(lit, rgb(25, 241, 25), dark, rgb(25, 105, 25)));
    return picture(c);
}

Picture torqueIcon()
{
    Canvas c(20, 19);
    // Starts at x −1, left of the canvas, so the stroke's left end falls outside the image.
    c.fill(line(-1.0, 7.6, 10.4, 9.9, 1.8), vertical(6.0, rgb(85, 168, 255), 11.5, rgb(36, 126, 240)));
    // The wedge keeps 300 degrees of the ring, leaving a 60-degree opening on the left through
    // which the stroke reaches the centre.
    c.fill(intersect(ring(10.6, 9.8, 6.6, 7.8), wedge(10.6, 9.8, -150, 150)), rgb(80, 44, 172));
    return picture(c);
}

Picture pierIcon()
{
    Canvas c(16, 19);
    // Flat left of x 10, then mixing toward black until x 13, the box's right edge: t = (x − 10) /
    // 3, so x 11.5 is an even mix.
    const Paint post = [](double x, double) {
        if (x < 10.0)
            return rgb(219, 219, 133);
        return mix(rgb(112, 110, 40), rgb(0, 0, 0), (x - 10.0) / 3.0);
    };
    c.fill(box(7.0, 4.0, 13.0, 19.0), post);
    c.fill(box(0.0, 1.2, 14.6, 4.6), vertical(1.2, rgb(120, 190, 255), 4.6, rgb(50, 146, 255)));
    return picture(c);
}

Picture okIcon()
{
    Canvas c(20, 20);
    // Radius 9.3 on a 20-pixel canvas leaves a 0.7-pixel margin on each side.
    glossyDisc(c, 10.0, 10.0, 9.3, rgb(115, 228, 83), rgb(12, 161, 0));
    c.fill(polyline({{5.4, 10.2}, {8.6, 13.6}, {14.6, 6.4}}, 1.4), white);
    return picture(c);
}

Picture cancelIcon()
{
    Canvas c(20, 20);
    glossyDisc(c, 10.0, 10.0, 9.3, rgb(243, 102, 104), rgb(180, 1, 6));
    c.fill(unite(line(6.4, 6.4, 13.6, 13.6, 1.4), line(13.6, 6.4, 6.4, 13.6, 1.4)), white);
    return picture(c);
}

Picture exitIcon()
{
    Canvas c(20, 20);
    glossyDisc(c, 10.0, 10.0, 9.3, rgb(250, 150, 165), rgb(200, 20, 35));
    c.fill(ring(10.0, 10.0, 6.1, 7.6), white);
    c.fill(line(10.0, 7.2, 10.0, 12.8, 1.2), white);
    return picture(c);
}

Picture infoIcon()
{
    Canvas c(48, 48);
    // The outer ellipse is 1.6 pixels larger on both radii than the inner one, so after inner is
    // filled the dark colour stays as a border where outer extends past it.
    const Shape outer = unite(ellipse(24.0, 21.0, 22.6, 18.6), polygon({{24.6, 35.0}, {38.8, 46.8}, {35.6, 32.0}}));
    const Shape inner = unite(ellipse(24.0, 21.0, 21.0, 17.0), polygon({{27.0, 36.0}, {36.6, 43.6}, {33.8, 34.0}}));
    c.fill(outer, rgb(24, 46, 128));
    c.fill(inner, vertical(4.0, white, 42.0, rgb(176, 206, 244)));
    const Rgba blue = rgb(0, 49, 159);
    c.fill(disc(26.8, 10.6, 2.8), blue);
    c.fill(polygon({{20.0, 15.6}, {27.6, 15.6}, {23.8, 31.6}, {18.6, 31.6}}), blue);
    c.fill(polygon({{18.6, 31.6}, {26.6, 29.2}, {26.2, 31.6}}), blue);
    return picture(c);
}

Picture forbiddenIcon()
{
    Canvas c(48, 48);
    // The bar is clipped to radius 15.6, 0.6 beyond the ring's inner edge at 15, so bar and ring
    // overlap without a seam.
    const Shape sign = unite(ring(24.0, 24.0, 15.0, 22.6), intersect(disc(24.0, 24.0, 15.6), line(8, 40, 40, 8, 4.4)));
    c.fill(sign, vertical(1.4, rgb(224, 40, 14), 46.6, rgb(187, 40, 9)));
    // Intersecting with sign keeps this darker outer band and the highlight below on the sign,
    // leaving the background transparent.
    c.fill(intersect(sign, ring(24.0, 24.0, 21.8, 22.6)), rgb(120, 20, 4, 0.5));
    c.fill(intersect(sign, ellipse(20.0, 12.0, 16.0, 9.0)),
           vertical(2.0, rgb(255, 255, 255, 0.5), 18.0, rgb(255, 255, 255, 0.0)));
    return picture(c);
}

Picture helpIcon()
{
    Canvas c(48, 48);
    c.fill(disc(24.0, 24.0, 23.0), rgb(128, 128, 132));
    c.fill(disc(24.0, 24.0, 22.0), linear({8, 8}, rgb(214, 242, 255), {40, 40}, rgb(140, 196, 236)));
    c.fill(disc(24.0, 24.0, 16.5), linear({12, 12}, rgb(96, 134, 206), {36, 36}, rgb(132, 172, 236)));
    c.fill(ring(24.0, 24.0, 16.0, 16.5), rgb(60, 90, 150, 0.6));
    // 180 to 405 degrees spans 225, from the left over the top to the lower right.
    const Shape mark = unite(unite(intersect(ring(24.0, 18.2, 3.6, 7.8), wedge(24.0, 18.2, 180, 405)),
                                   polyline({{27.6, 22.6}, {24.0, 26.2}, {24.0, 29.0}}, 2.1)),
                             disc(24.0, 34.4, 2.6));
    c.fill(moved(mark, 0.8, 0.8), rgb(20, 40, 100, 0.4));
    c.fill(mark, white);
    return picture(c);
}

}
