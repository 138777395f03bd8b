#pragma once

/** The application's picture: a cube seen from above, three faces on a grid
 *  of 32 x 32 units with a dark outline. The program draws it for its own
 *  windows; the build draws it at the sizes a desktop shows (resource/icons). */
namespace AppIconShape {

const int grid = 32;

struct Face
{
    int points[4][2];
    unsigned char rgb[3];
};

/** Painted in this order: front, top, side. */
const Face faces[3] = {
    {{{3, 12}, {19, 12}, {19, 28}, {3, 28}}, {120, 170, 230}},
    {{{3, 12}, {12, 4}, {28, 4}, {19, 12}}, {170, 210, 250}},
    {{{19, 12}, {28, 4}, {28, 20}, {19, 28}}, {70, 120, 190}},
};

const unsigned char outline[3] = {0, 0, 64};

} // namespace AppIconShape
