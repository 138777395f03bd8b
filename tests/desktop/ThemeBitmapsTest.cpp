// The theme's pictures GTK would read from SVG files, drawn from its PNG
// copies instead: still drawn, and still telling their states apart.
#include "desktop/ThemeBitmaps.h"

#include <gtest/gtest.h>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/frame.h>
#include <wx/image.h>
#include <wx/renderer.h>

#include <functional>
#include <cstdlib>

namespace {

const int side = 16;

/** What the renderer draws in a `size` square on white, as an image. */
wxImage drawn(const std::function<void(wxWindow*, wxDC&, const wxRect&)>& draw, int size)
{
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "pictures");
    wxBitmap bitmap(side, side, 24);
    {
        wxMemoryDC dc(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
        draw(frame, dc, wxRect(0, 0, size, size));
    }
    frame->Destroy();
    return bitmap.ConvertToImage();
}

/** Pixels in the square of `size` inside a border of 2 that match `test`. */
int count(const wxImage& image, int size, const std::function<bool(int, int, int)>& test)
{
    int found = 0;
    for (int y = 2; y < size - 2; ++y)
        for (int x = 2; x < size - 2; ++x)
            if (test(image.GetRed(x, y), image.GetGreen(x, y), image.GetBlue(x, y)))
                ++found;
    return found;
}

bool light(int r, int g, int b)
{
    return r > 220 && g > 220 && b > 220;
}

bool blue(int r, int, int b)
{
    return b > r + 80;
}

bool dark(int r, int g, int b)
{
    return r < 150 && g < 150 && b < 150;
}

/** Pixels where the two images differ clearly. */
int differing(const wxImage& a, const wxImage& b)
{
    int found = 0;
    for (int y = 0; y < a.GetHeight(); ++y)
        for (int x = 0; x < a.GetWidth(); ++x)
            if (std::abs(a.GetRed(x, y) - b.GetRed(x, y)) + std::abs(a.GetGreen(x, y) - b.GetGreen(x, y)) +
                    std::abs(a.GetBlue(x, y) - b.GetBlue(x, y)) > 90)
                ++found;
    return found;
}

} // namespace

TEST(ThemeBitmaps, MarksAreStillDrawnFromThePngCopies)
{
    ThemeBitmaps::use();
    // the display the tests run on has GTK's default theme
    ASSERT_TRUE(ThemeBitmaps::inUse());
    wxRendererNative& renderer = wxRendererNative::Get();
    typedef std::function<void(wxWindow*, wxDC&, const wxRect&)> Draw;
    // the theme draws a set box or button blue, its mark light on it
    const struct
    {
        const char* name;
        Draw draw;
    } marks[] = {
        {"check mark", [&](wxWindow* w, wxDC& dc, const wxRect& r) { renderer.DrawCheckBox(w, dc, r, wxCONTROL_CHECKED); }},
        {"mixed check box's dash",
         [&](wxWindow* w, wxDC& dc, const wxRect& r) { renderer.DrawCheckBox(w, dc, r, wxCONTROL_UNDETERMINED); }},
        {"radio dot",
         [&](wxWindow* w, wxDC& dc, const wxRect& r) { renderer.DrawRadioBitmap(w, dc, r, wxCONTROL_CHECKED); }},
    };
    for (const auto& mark : marks)
    {
        wxImage image = drawn(mark.draw, side);
        EXPECT_GE(count(image, side, blue), 20) << mark.name << ": the set box";
        EXPECT_GE(count(image, side, light), 4) << mark.name << " on it";
    }
}

TEST(ThemeBitmaps, TreeButtonsAreStillDrawnFromThePngCopies)
{
    ThemeBitmaps::use();
    ASSERT_TRUE(ThemeBitmaps::inUse());
    wxRendererNative& renderer = wxRendererNative::Get();
    // the scene tree's size, which no file of the icon theme has
    const int size = 11;
    wxImage collapsed = drawn(
        [&](wxWindow* w, wxDC& dc, const wxRect& r) { renderer.DrawTreeItemButton(w, dc, r, 0); }, size);
    wxImage expanded = drawn(
        [&](wxWindow* w, wxDC& dc, const wxRect& r) { renderer.DrawTreeItemButton(w, dc, r, wxCONTROL_EXPANDED); },
        size);
    EXPECT_GE(count(collapsed, size, dark), 4);
    EXPECT_GE(count(expanded, size, dark), 4);
    EXPECT_GE(differing(collapsed, expanded), 4) << "the two arrows point different ways";
}
