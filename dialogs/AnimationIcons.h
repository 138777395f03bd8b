#pragma once

#include <wx/bitmap.h>

/** The 16 x 16 pictures of the view animation buttons, drawn by the
 *  program on a transparent background. */
class AnimationIcons
{
public:
    enum Icon
    {
        Record,
        Play,
        Pause,
        Stop
    };

    static wxBitmap get(Icon icon);
    /** The same picture as an image with alpha, to draw or compare. */
    static wxImage image(Icon icon);
};
