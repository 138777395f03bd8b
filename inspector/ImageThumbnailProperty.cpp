/*
 * Draws an image's row from a text and a thumbnail made once, in the constructor.
 */
#include "inspector/ImageThumbnailProperty.h"

#include "scenetree/ImagePicture.h"

#include <wx/dc.h>

ImageThumbnailProperty::ImageThumbnailProperty(const wxString& label, const wxString& name, const osg::Image* image)
    : wxStringProperty(label, name, ImagePicture::describe(image)),
      _thumbnail(ImagePicture::of(image, Width, Height))
{
    SetFlag(wxPG_PROP_READONLY);
}

wxSize ImageThumbnailProperty::OnMeasureImage(int) const
{
    return wxSize(Width, Height);
}

void ImageThumbnailProperty::OnCustomPaint(wxDC& dc, const wxRect& rect, wxPGPaintData&)
{
    // the row may be lower than the thumbnail: it is cut, never stretched
    wxDCClipper clip(dc, rect);
    // Centred both ways: in a row 12 pixels high the offset is (12 - 16) / 2 = -2, so two pixel
    // lines are cut at the top and two at the bottom.
    dc.DrawBitmap(_thumbnail, rect.x + (rect.width - Width) / 2, rect.y + (rect.height - Height) / 2, false);
}
