#pragma once

#include <osg/StateAttribute>

#include <wx/string.h>

#include <vector>

namespace valueprops {

/** A GL mode a state set may switch, by the name GL gives it. */
struct GLModeName
{
    osg::StateAttribute::GLMode mode;
    const char* name;
    /** Switched per texture unit (GL_TEXTURE_2D, GL_TEXTURE_GEN_S...). */
    bool texture;
};

/** The GL modes OSG's state sets and attributes switch, in name order of
 *  their kind: the plain modes, then the texture modes. */
const std::vector<GLModeName>& knownGLModes();

/** The GL name of `mode` ("GL_LIGHTING"), or its number in hexadecimal
 *  ("0x8D9F") when it has none here: a mode a scene may still hold. */
wxString glModeName(osg::StateAttribute::GLMode mode);

/** The mode named `name`, either a known GL name or a number ("0x8D9F", or
 *  decimal); false for anything else. */
bool glModeFromName(const wxString& name, osg::StateAttribute::GLMode* mode);

} // namespace valueprops
