#ifndef STRAMIK_TOOLS_CANVAS_H
#define STRAMIK_TOOLS_CANVAS_H

#include <functional>
#include <vector>

// A small antialiasing painter: shapes are inside-tests, paints give the
// colour at a point, and every pixel is sampled on a fine grid.
namespace art {

struct Rgba {
    double r, g, b, a;
};

// Colour from 0..255 channels and an alpha from 0 to 1.
Rgba rgb(int r, int g, int b, double alpha = 1.0);
Rgba mix(const Rgba& from, const Rgba& to, double t);

struct Point {
    double x, y;
};

using Shape = std::function<bool(double x, double y)>;
using Paint = std::function<Rgba(double x, double y)>;

Shape disc(double cx, double cy, double r);
Shape ellipse(double cx, double cy, double rx, double ry);
Shape ring(double cx, double cy, double inner, double outer);
Shape box(double x0, double y0, double x1, double y1);
// A stroke of half width hw from (x0, y0) to (x1, y1) with round ends.
Shape line(double x0, double y0, double x1, double y1, double hw);
Shape polygon(std::vector<Point> corners);
// Points whose direction from the centre lies between the two angles, in
// degrees counted clockwise from the positive x axis (y grows downwards).
Shape wedge(double cx, double cy, double fromDeg, double toDeg);
Shape unite(Shape a, Shape b);
Shape intersect(Shape a, Shape b);
Shape subtract(Shape a, Shape b);

Paint solid(const Rgba& colour);
Paint linear(Point from, const Rgba& c0, Point to, const Rgba& c1);
Paint radial(Point centre, double radius, const Rgba& inner, const Rgba& outer);

class Canvas {
public:
    Canvas(int width, int height);

    // Paints the shape over what is there, with coverage-weighted blending.
    void fill(const Shape& shape, const Paint& paint);
    void fill(const Shape& shape, const Rgba& colour) { fill(shape, solid(colour)); }

    int width() const { return w; }
    int height() const { return h; }
    // Straight-alpha RGBA bytes, rows top to bottom; transparent pixels are all zero.
    std::vector<unsigned char> bytes() const;

private:
    int w, h;
    std::vector<Rgba> premultiplied;
};

}

#endif
