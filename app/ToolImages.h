#pragma once

#include <wx/bitmap.h>
#include <wx/icon.h>

/** The pictures of the main tool bar, drawn by the program at 16 x 16. */
class ToolImages
{
public:
    enum Image
    {
        New,
        Open,
        Save,
        Refresh,
        NewNode,
        Import,
        Remove,
        Copy,
        Paste,
        ViewSettings,
        ViewAnimation,
        ProducerSettings,
        Undo,
        Redo
    };

    static wxBitmap get(Image image);

    /** The application icon ("app"): a small cube. */
    static wxIcon appIcon();
};
