#include "Resources.h"

#include <wx/xrc/xmlres.h>

void InitXmlResource_wxOsg();
void InitXmlResource_wxZel();

namespace {

void initHandlers()
{
    static bool initialised = false;
    if (initialised)
        return;
    initialised = true;
    wxXmlResource::Get()->InitAllHandlers();
}

} // namespace

void registerOsgLayouts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    initHandlers();
    InitXmlResource_wxOsg();
}

void registerZelLayouts()
{
    static bool registered = false;
    if (registered)
        return;
    registered = true;
    initHandlers();
    InitXmlResource_wxZel();
}

void registerEmbeddedResources()
{
    registerOsgLayouts();
    registerZelLayouts();
}
