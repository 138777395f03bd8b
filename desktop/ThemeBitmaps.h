#pragma once

/** Has GTK draw the few pictures of its Adwaita theme it would otherwise
 *  read from SVG files (the marks of checked and mixed check boxes and radio
 *  buttons, and tree expanders drawn at another size than 16 pixels) from
 *  the PNG copies that GTK itself ships of the same pictures.
 *
 *  One SVG is enough for gdk-pixbuf to load librsvg, some 6 MB resident for
 *  the rest of the run, while the editor draws no SVG of its own. Under
 *  another theme nothing changes: its pictures are its own. Call once the
 *  toolkit has started, before the first window is made. */
class ThemeBitmaps
{
public:
    static void use();

    /** Whether the pictures are being drawn from the PNG copies now. */
    static bool inUse();
};
