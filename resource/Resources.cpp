#include "Resources.h"

#include <wx/xrc/xmlres.h>

void InitXmlResource_wxOsg();
void InitXmlResource_wxZel();

void registerEmbeddedResources()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    wxXmlResource::Get()->InitAllHandlers();
    InitXmlResource_wxOsg();
    InitXmlResource_wxZel();
}
