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

/** Parses one embedded layout file the first time it is asked for. */
void registerOnce(bool& registered, void (*init)())
{
    if (registered)
        return;
    registered = true;
    initHandlers();
    init();
}

} // namespace

void registerOsgLayouts()
{
    static bool registered = false;
    registerOnce(registered, InitXmlResource_wxOsg);
}

void registerZelLayouts()
{
    static bool registered = false;
    registerOnce(registered, InitXmlResource_wxZel);
}

void registerEmbeddedResources()
{
    registerOsgLayouts();
    registerZelLayouts();
}
