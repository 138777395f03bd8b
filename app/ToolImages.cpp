/*
 * Draws the tool bar pictures and the application icon in memory with wxDC calls, so no image
 * files are loaded. A picture's drawing steps are a lambda handed to the shared bitmap helper,
 * which paints them over a key colour and then turns that colour into the transparent part. The
 * small shape helpers set their own pen and brush and leave them set, and some pictures go on
 * drawing with what a helper left. The icon takes the same path, with its faces and size read from
 * a shape table.
 */
#include "app/ToolImages.h"

#include "resource/icons/AppIconShape.h"

#include <wx/dcmemory.h>

namespace {

const wxColour ink(0, 0, 64);
const wxColour paper(255, 255, 255);
const wxColour folder(240, 200, 80);
const wxColour accent(0, 128, 0);
const wxColour danger(192, 0, 0);

/** A 16 x 16 bitmap with a transparent background, drawn by `draw`. */
template <class Draw>
wxBitmap drawn(Draw draw, int size = 16)
{
    // At 24 bits a pixel there is no alpha channel, so transparency has to come from the mask set
    // below.
    wxBitmap bitmap(size, size, 24);
    {
        // The inner block ends the DC's life before the mask is made: a bitmap must not be still
        // selected into a DC when it is read or given a mask.
        wxMemoryDC dc(bitmap);
        // Magenta marks the background. A picture must not draw in exactly this colour, or those
        // pixels become transparent too.
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        draw(dc);
    }
    // The bitmap takes ownership of the mask, so it is not deleted here.
    bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
    return bitmap;
}

// Leaves the ink pen and paper brush set for the caller's next shapes.
void page(wxDC& dc, int x, int y, int w, int h)
{
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(paper));
    dc.DrawRectangle(x, y, w, h);
}

// DrawLine leaves out its end point, hence +4 at the far ends against -3 at the near ones. Around
// a centre of 11 the arms run from 8 up to, but not including, 15.
void plus(wxDC& dc, int cx, int cy, const wxColour& colour)
{
    dc.SetPen(wxPen(colour, 2));
    dc.DrawLine(cx - 3, cy, cx + 4, cy);
    dc.DrawLine(cx, cy - 3, cx, cy + 4);
}

/** A hooked arrow turning back to the left (Undo) or, mirrored, on to the
 *  right (Redo). */
void turnArrow(wxDC& dc, bool mirrored)
{
    // Columns run from 0 to 15, so mirroring is 15 - value: the arrow's tip at 1 lands on 14.
    auto x = [mirrored](int value) { return mirrored ? 15 - value : value; };
    dc.SetPen(wxPen(ink, 2));
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // the hook: along the top, down the right side, back along the bottom
    dc.DrawLine(x(4), 5, x(10), 5);
    dc.DrawLine(x(11), 6, x(13), 8);
    dc.DrawLine(x(13), 9, x(11), 11);
    dc.DrawLine(x(10), 12, x(6), 12);
    // the head at the start of the hook
    dc.SetPen(wxPen(ink));
    dc.SetBrush(wxBrush(ink));
    // The tip and the middle of the base both lie at y = 5, the height of the hook's top line,
    // whose start at x = 4 is hidden inside the head.
    wxPoint head[] = {wxPoint(x(1), 5), wxPoint(x(5), 1), wxPoint(x(5), 9)};
    dc.DrawPolygon(3, head);
}

} // namespace

// Draws a new bitmap at each call; nothing is cached.
wxBitmap ToolImages::get(Image image)
{
    switch (image)
    {
    case New:
        return drawn([](wxDC& dc) {
            page(dc, 3, 1, 10, 14);
            // The folded corner, in the ink pen that page() left set.
            dc.DrawLine(9, 1, 12, 4);
        });
    case Open:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(folder));
            dc.DrawRectangle(1, 4, 14, 10);
            dc.DrawRectangle(1, 3, 6, 2);
        });
    case Save:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(64, 96, 192)));
            dc.DrawRectangle(1, 1, 14, 14);
            dc.SetBrush(wxBrush(paper));
            dc.DrawRectangle(4, 1, 8, 6);
            dc.DrawRectangle(4, 10, 8, 5);
        });
    case Refresh:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(accent, 2));
            dc.SetBrush(*wxTRANSPARENT_BRUSH);
            // Both ends lie 5 from the centre (8, 8), and wx draws arcs anticlockwise: from the
            // right end to the top this is a quarter circle.
            dc.DrawArc(13, 8, 8, 3, 8, 8);
            // Both strokes start at the arc's right end and form its arrow head.
            dc.DrawLine(13, 8, 13, 4);
            dc.DrawLine(13, 8, 9, 8);
        });
    case NewNode:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(255, 255, 204)));
            dc.DrawRectangle(1, 1, 10, 10);
            // Drawn last, so that it lies over the note's lower right corner.
            plus(dc, 11, 11, accent);
        });
    case Import:
        return drawn([](wxDC& dc) {
            page(dc, 5, 1, 10, 14);
            dc.SetPen(wxPen(accent, 2));
            dc.DrawLine(1, 8, 9, 8);
            dc.DrawLine(6, 5, 9, 8);
            dc.DrawLine(6, 11, 9, 8);
        });
    case Remove:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(danger, 2));
            dc.DrawLine(3, 3, 13, 13);
            dc.DrawLine(13, 3, 3, 13);
        });
    case Copy:
        return drawn([](wxDC& dc) {
            page(dc, 1, 1, 9, 11);
            // The second page's fill covers the part of the first one under it.
            page(dc, 6, 4, 9, 11);
        });
    case Paste:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(folder));
            dc.DrawRectangle(2, 2, 10, 13);
            page(dc, 6, 6, 9, 9);
        });
    case ViewSettings:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(paper));
            dc.DrawEllipse(1, 4, 14, 8);
            dc.SetBrush(wxBrush(ink));
            dc.DrawCircle(8, 8, 2);
        });
    case ViewAnimation:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(0, 0, 128)));
            wxPoint triangle[] = {wxPoint(4, 3), wxPoint(13, 8), wxPoint(4, 13)};
            dc.DrawPolygon(3, triangle);
        });
    case ProducerSettings:
        return drawn([](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            dc.SetBrush(wxBrush(wxColour(255, 230, 120)));
            dc.DrawCircle(8, 6, 5);
            dc.SetBrush(wxBrush(wxColour(160, 160, 160)));
            dc.DrawRectangle(6, 11, 5, 4);
        });
    case Undo:
        return drawn([](wxDC& dc) { turnArrow(dc, false); });
    case Redo:
        return drawn([](wxDC& dc) { turnArrow(dc, true); });
    }
    // Reached only for a value outside the enum; the result is an invalid bitmap, which IsOk()
    // reports.
    return wxBitmap();
}

wxIcon ToolImages::appIcon()
{
    // The bitmap is as large as the shape's grid, so the table's points serve as pixel positions
    // without scaling.
    wxBitmap bitmap = drawn(
        [](wxDC& dc) {
            dc.SetPen(wxPen(ink));
            // Faces are painted in table order, so a later one covers an earlier one where they
            // overlap.
            for (const AppIconShape::Face& face : AppIconShape::faces)
            {
                dc.SetBrush(wxBrush(wxColour(face.rgb[0], face.rgb[1], face.rgb[2])));
                wxPoint corners[4];
                for (int i = 0; i < 4; ++i)
                    corners[i] = wxPoint(face.points[i][0], face.points[i][1]);
                dc.DrawPolygon(4, corners);
            }
        },
        AppIconShape::grid);
    wxIcon icon;
    icon.CopyFromBitmap(bitmap);
    return icon;
}
