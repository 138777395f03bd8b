#pragma once

#include <osg/Vec4>

class wxWindow;

/** The colour dialog for an RGBA colour of floats 0 to 1, shared by the
 *  settings dialogs: it starts from the colour (each component times 255,
 *  truncated) and on OK gives the chosen red, green and blue over 255 with
 *  alpha 1. */
class ColourChooser
{
public:
    /** True, with `colour` replaced, when the user chose a colour. */
    static bool chooseColour(wxWindow* parent, osg::Vec4& colour);
};
