#pragma once

/** Registers the embedded dialog layouts ("wxOsg.xrc" and "wxZel.xrc") with
 *  the XML resource system; safe to call more than once. */
void registerEmbeddedResources();
