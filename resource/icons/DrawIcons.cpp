// Draws the application's icon for the desktop: PNG files at the usual
// sizes of the hicolor theme and an SVG, from the same cube the program
// draws for its windows. Run by the build:
//   scenewright_icons OUTPUT_FOLDER NAME SIZE...
// writes OUTPUT_FOLDER/SIZExSIZE/apps/NAME.png and
// OUTPUT_FOLDER/scalable/apps/NAME.svg.
#include "resource/icons/AppIconShape.h"

#include <osg/Image>
#include <osgDB/FileUtils>
#include <osgDB/WriteFile>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

struct Point
{
    double x, y;
};

// The first edge with a non-zero cross product sets the side, so the corners may run clockwise or
// anticlockwise. A point on an edge's line skips that edge and the others decide: for the front
// face, (25, 12) gives 0, then -96, then 256, and is outside.
bool inside(const AppIconShape::Face& face, Point p)
{
    // the faces are convex: inside when on the same side of every edge
    int sign = 0;
    for (int i = 0; i < 4; ++i)
    {
        const int* a = face.points[i];
        const int* b = face.points[(i + 1) % 4];
        double cross = (b[0] - a[0]) * (p.y - a[1]) - (b[1] - a[1]) * (p.x - a[0]);
        int side = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
        if (side == 0)
            continue;
        if (sign == 0)
            sign = side;
        else if (side != sign)
            return false;
    }
    return true;
}

// Unsigned distance in grid units to the nearest of the four edges, for points within the face as
// well as outside it.
double distanceToEdges(const AppIconShape::Face& face, Point p)
{
    double best = 1e9;
    for (int i = 0; i < 4; ++i)
    {
        double ax = face.points[i][0], ay = face.points[i][1];
        double bx = face.points[(i + 1) % 4][0], by = face.points[(i + 1) % 4][1];
        double dx = bx - ax, dy = by - ay;
        // Clamping keeps the nearest point on the segment rather than on its endless line: from
        // (22, 12) to the edge (3, 12)-(19, 12), t is 1.1875, becomes 1, and the distance is 3.
        // Consecutive corners must differ, or the divisor is 0.
        double t = std::clamp(((p.x - ax) * dx + (p.y - ay) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
        best = std::min(best, std::hypot(p.x - (ax + t * dx), p.y - (ay + t * dy)));
    }
    return best;
}

/** The colour at a point of the grid, or nothing (false) outside the cube. */
bool colourAt(Point p, double outlineWidth, const unsigned char*& rgb)
{
    bool covered = false;
    for (const AppIconShape::Face& face : AppIconShape::faces)
        if (inside(face, p))
        {
            // No early exit: a later face replaces an earlier one, which keeps the painting order
            // of the faces.
            rgb = face.rgb;
            covered = true;
        }
    // A second pass, so that no fill hides an outline. The line reaches half its width to both
    // sides of an edge, so points just outside the cube count as covered too.
    for (const AppIconShape::Face& face : AppIconShape::faces)
        if (distanceToEdges(face, p) <= outlineWidth / 2)
        {
            rgb = AppIconShape::outline;
            covered = true;
        }
    return covered;
}

/** The icon at `size` pixels, 4 x 4 samples a pixel for smooth edges. */
osg::ref_ptr<osg::Image> draw(int size)
{
    osg::ref_ptr<osg::Image> image = new osg::Image;
    image->allocateImage(size, size, 1, GL_RGBA, GL_UNSIGNED_BYTE);
    // Grid units per pixel: 2 at 16 pixels, where the outline becomes 2 units wide, and 0.5 at 64
    // pixels, where it stays at 1 unit, or two pixels.
    const double unit = static_cast<double>(AppIconShape::grid) / size;
    // one unit of the grid, at least one pixel
    const double outlineWidth = std::max(1.0, unit);
    const int samples = 4;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
        {
            double sum[3] = {0, 0, 0};
            int hits = 0;
            for (int sy = 0; sy < samples; ++sy)
                for (int sx = 0; sx < samples; ++sx)
                {
                    // Samples lie at the middles of a 4 x 4 subdivision, at 0.125, 0.375, 0.625
                    // and 0.875 of the pixel.
                    Point p{(x + (sx + 0.5) / samples) * unit, (y + (sy + 0.5) / samples) * unit};
                    const unsigned char* rgb = nullptr;
                    if (!colourAt(p, outlineWidth, rgb))
                        continue;
                    ++hits;
                    for (int c = 0; c < 3; ++c)
                        sum[c] += rgb[c];
                }
            // OSG's rows run from the bottom up
            unsigned char* pixel = image->data(x, size - 1 - y);
            // The colour is averaged over the covered samples only and coverage goes into alpha
            // alone, so edge pixels don't darken. With 8 of 16 samples hit, alpha is 128.
            for (int c = 0; c < 3; ++c)
                pixel[c] = hits ? static_cast<unsigned char>(sum[c] / hits + 0.5) : 0;
            pixel[3] = static_cast<unsigned char>(255.0 * hits / (samples * samples) + 0.5);
        }
    return image;
}

std::string hex(const unsigned char* rgb)
{
    // Room for the hash, six digits and the terminating null; the outline gives "#000040".
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", rgb[0], rgb[1], rgb[2]);
    return text;
}

bool writeSvg(const std::string& path)
{
    // The folder must exist already. A failed open leaves the stream failed through all the
    // writes, so the one test at the end reports it.
    std::ofstream out(path);
    const int g = AppIconShape::grid;
    out << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << g << "\" height=\"" << g << "\" viewBox=\"0 0 "
        << g << " " << g << "\">\n";
    // Each face carries its own stroke here; an edge partly covered by a later face's fill is
    // stroked again by that face.
    for (const AppIconShape::Face& face : AppIconShape::faces)
    {
        out << "  <polygon points=\"";
        for (int i = 0; i < 4; ++i)
            out << (i ? " " : "") << face.points[i][0] << "," << face.points[i][1];
        out << "\" fill=\"" << hex(face.rgb) << "\" stroke=\"" << hex(AppIconShape::outline)
            << "\" stroke-width=\"1\" stroke-linejoin=\"round\"/>\n";
    }
    out << "</svg>\n";
    return static_cast<bool>(out);
}

} // namespace

// Returns 2 for bad arguments and 1 for a failed write. Sizes are handled in turn, so icons
// written before a failure stay on disk.
int main(int argc, char** argv)
{
    if (argc < 4)
    {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER NAME SIZE...\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    const std::string name = argv[2];
    for (int i = 3; i < argc; ++i)
    {
        // Text that doesn't start with a number gives 0, which the range check turns away.
        int size = std::atoi(argv[i]);
        if (size < 8 || size > 1024)
        {
            std::fprintf(stderr, "%s: no icon of size %s\n", argv[0], argv[i]);
            return 2;
        }
        std::string dir = folder + "/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
        std::string path = dir + "/" + name + ".png";
        // The folder is made before anything is drawn. The temporary reference from draw() keeps
        // the image alive until the write returns.
        if (!osgDB::makeDirectory(dir) || !osgDB::writeImageFile(*draw(size), path))
        {
            std::fprintf(stderr, "%s: could not write %s\n", argv[0], path.c_str());
            return 1;
        }
    }
    std::string scalable = folder + "/scalable/apps";
    if (!osgDB::makeDirectory(scalable) || !writeSvg(scalable + "/" + name + ".svg"))
    {
        std::fprintf(stderr, "%s: could not write the SVG icon\n", argv[0]);
        return 1;
    }
    return 0;
}
