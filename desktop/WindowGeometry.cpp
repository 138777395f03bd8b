#include "desktop/WindowGeometry.h"

#include <wx/config.h>
#include <wx/display.h>
#include <wx/log.h>
#include <wx/tokenzr.h>
#include <wx/toplevel.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace {

/** A decimal integer as the C library reads it, clamped to int. */
int parseInt(const wxString& text)
{
    errno = 0;
    long value = std::strtol(text.mb_str(), nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

/** The area of the screen not taken by panels and task bars. */
wxRect desktopClientArea(const wxWindow* window)
{
    int index = wxDisplay::GetFromWindow(window);
    wxDisplay display(index == wxNOT_FOUND ? 0u : static_cast<unsigned>(index));
    return display.GetClientArea();
}

/** `rect` clipped to `area`; empty when nothing of it is on the desktop. */
wxRect clip(const wxRect& rect, const wxRect& area)
{
    long left = std::max<long>(rect.x, area.x), top = std::max<long>(rect.y, area.y);
    long right = std::min<long>(static_cast<long>(rect.x) + rect.width, static_cast<long>(area.x) + area.width);
    long bottom = std::min<long>(static_cast<long>(rect.y) + rect.height, static_cast<long>(area.y) + area.height);
    if (rect.width <= 0 || rect.height <= 0 || right <= left || bottom <= top)
        return wxRect();
    return wxRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                  static_cast<int>(bottom - top));
}

/** The window's rectangle as the display has it now. The toolkit learns a
 *  new size only at its next layout, which a busy program may not have
 *  reached when a key closes it right after the user resized it: the size
 *  the window system reported counts, with the toolkit's frame around it. */
wxRect currentRect(wxTopLevelWindow* window)
{
    wxRect rect = window->GetRect();
#ifdef __WXGTK__
    GtkWidget* widget = window->GetHandle();
    GdkWindow* gdkWindow = widget ? gtk_widget_get_window(widget) : nullptr;
    if (gdkWindow && gtk_widget_get_mapped(widget))
    {
        rect.width += gdk_window_get_width(gdkWindow) - gtk_widget_get_allocated_width(widget);
        rect.height += gdk_window_get_height(gdkWindow) - gtk_widget_get_allocated_height(widget);
    }
#endif
    return rect;
}

} // namespace

void saveWindowGeometry(wxTopLevelWindow* window, const wxString& group)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!window || !config)
        return;
    wxRect rect = currentRect(window);
    if (window->IsShown())
    {
        config->Write(group + "Shown", true);
        if (window->IsMaximized())
            config->Write(group + "Maximized", true);
        else
        {
            config->Write(group + "Maximized", false);
            config->Write(group + "FrameSize",
                          wxString::Format("%d,%d,%d,%d", rect.x, rect.y, rect.width, rect.height));
        }
    }
    else
        config->Write(group + "Shown", false);
    wxLogNull quiet; // a file that cannot be written is no reason for a message box
    config->Flush();
}

void restoreWindowGeometry(wxTopLevelWindow* window, const wxString& group, bool positionOnly)
{
    wxConfigBase* config = wxConfigBase::Get(false);
    if (!window || !config)
        return;

    wxString frameSize;
    if (config->Read(group + "FrameSize", &frameSize))
    {
        wxArrayString parts = wxSplit(frameSize, ',', '\0');
        if (parts.size() == 4)
        {
            wxRect rect(parseInt(parts[0]), parseInt(parts[1]), parseInt(parts[2]), parseInt(parts[3]));
            // a rectangle wholly off the desktop (a monitor gone, a damaged
            // file) would lose the window: it keeps its default place then
            rect = clip(rect, desktopClientArea(window));
            if (!rect.IsEmpty())
            {
                if (positionOnly)
                    window->Move(rect.GetPosition());
                else
                    window->SetSize(rect);
            }
        }
    }

    bool maximized = false, shown = false;
    config->Read(group + "Maximized", &maximized, false);
    config->Read(group + "Shown", &shown, false);
    if (maximized)
        window->Maximize(true);
    else
        window->Show(shown);
}
