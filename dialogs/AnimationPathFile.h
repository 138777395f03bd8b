#pragma once

#include <osg/AnimationPath>
#include <osg/ref_ptr>

#include <wx/string.h>

/** View animation ".path" files: OSG's animation path text, one control
 *  point (time, position, rotation) per line. */
class AnimationPathFile
{
public:
    /** A looping path with the control points the file holds, up to the
     *  first that is not eight numbers; empty when nothing could be read. */
    static osg::ref_ptr<osg::AnimationPath> read(const wxString& fileName);
    /** Writes `path` beside the target and renames it over it, so a failed
     *  save leaves the old file as it was; false on failure, which a message
     *  box (over the program's main window) and the message stream tell. */
    static bool write(const wxString& fileName, const osg::AnimationPath& path);
};
