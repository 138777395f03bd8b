#include "dialogs/AnimationIcons.h"

#include <wx/image.h>

#include <cstdlib>

namespace {

const int iconSize = 16;

struct Rgb
{
    unsigned char r, g, b;
};

const Rgb darkRed{0x80, 0x00, 0x00};
const Rgb navy{0x00, 0x00, 0x80};
const Rgb grey{0x80, 0x80, 0x80};

/** A fully transparent 16 x 16 image to draw on. */
wxImage blank()
{
    wxImage image(iconSize, iconSize);
    image.InitAlpha();
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
            image.SetAlpha(x, y, wxIMAGE_ALPHA_TRANSPARENT);
    return image;
}

void plot(wxImage& image, int x, int y, const Rgb& colour)
{
    image.SetRGB(x, y, colour.r, colour.g, colour.b);
    image.SetAlpha(x, y, wxIMAGE_ALPHA_OPAQUE);
}

void fill(wxImage& image, int left, int top, int width, int height, const Rgb& colour)
{
    for (int y = top; y < top + height; ++y)
        for (int x = left; x < left + width; ++x)
            plot(image, x, y, colour);
}

/** A disc of diameter 10 about the middle of the icon. */
void drawRecord(wxImage& image)
{
    for (int y = 0; y < iconSize; ++y)
        for (int x = 0; x < iconSize; ++x)
        {
            double dx = x + 0.5 - iconSize / 2.0, dy = y + 0.5 - iconSize / 2.0;
            if (dx * dx + dy * dy <= 25.0)
                plot(image, x, y, darkRed);
        }
}

/** A triangle pointing right, nine rows high (4 to 12); the last pixel of
 *  each row lies on a sloping side and is grey. */
void drawPlay(wxImage& image)
{
    const int left = 6, middle = 8;
    for (int y = middle - 4; y <= middle + 4; ++y)
    {
        int right = left + 4 - std::abs(y - middle);
        for (int x = left; x < right; ++x)
            plot(image, x, y, navy);
        plot(image, right, y, grey);
    }
}

/** Two bars 3 wide and 9 high with a gap of 2 between them. */
void drawPause(wxImage& image)
{
    fill(image, 4, 4, 3, 9, navy);
    fill(image, 9, 4, 3, 9, navy);
}

void drawStop(wxImage& image)
{
    fill(image, 4, 4, 9, 9, navy);
}

} // namespace

wxImage AnimationIcons::image(Icon icon)
{
    wxImage picture = blank();
    switch (icon)
    {
    case Record: drawRecord(picture); break;
    case Play: drawPlay(picture); break;
    case Pause: drawPause(picture); break;
    case Stop: drawStop(picture); break;
    }
    return picture;
}

wxBitmap AnimationIcons::get(Icon icon)
{
    return wxBitmap(image(icon));
}
