#pragma once

/** Registers the embedded dialog layouts ("wxOsg.xrc" and "wxZel.xrc") with
 *  the XML resource system; safe to call more than once. A registered file
 *  stays so until the application's next turn of its event loop, when its
 *  parsed text is let go: a dialog registers its file just before it loads
 *  its layout. */
void registerEmbeddedResources();

/** Registers "wxOsg.xrc" alone (the matrix, optimise and message dialogs):
 *  each file is parsed whole when registered, so a dialog registers only
 *  the layouts it is in and the start parses no layout it does not show.
 *  Safe to call more than once. */
void registerOsgLayouts();
/** Registers "wxZel.xrc" alone (the managers', viewpoint, new node and
 *  field dialogs); safe to call more than once. */
void registerZelLayouts();
