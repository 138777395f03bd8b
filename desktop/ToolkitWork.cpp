#include "desktop/ToolkitWork.h"

#include <wx/app.h>

#ifdef __WXGTK__
#include <gtk/gtk.h>
#endif

bool toolkitHasWork()
{
#ifdef __WXGTK__
    // every source of the main loop, as the toolkit's idle handling asks
    return gtk_events_pending() != 0;
#else
    return wxTheApp && wxTheApp->Pending();
#endif
}
