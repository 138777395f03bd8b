#pragma once

#include <wx/bitmap.h>
#include <wx/propgrid/props.h>

namespace osg {
class Image;
}

/** The inspector's picture of an image: a read-only row with a thumbnail of
 *  the image in front of its size and pixel format, or a placeholder and
 *  that the file was not found when the image has no pixels. */
class ImageThumbnailProperty : public wxStringProperty
{
public:
    /** The largest thumbnail, in pixels: it fits in a row. */
    static const int Width = 32;
    static const int Height = 16;

    ImageThumbnailProperty(const wxString& label, const wxString& name, const osg::Image* image);

    /** The thumbnail drawn in the row. */
    const wxBitmap& getThumbnail() const { return _thumbnail; }

    wxSize OnMeasureImage(int item) const override;
    void OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData& paintData) override;

private:
    wxBitmap _thumbnail;
};
