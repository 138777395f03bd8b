#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>

#include <vector>

/** What the scene document tells its views after a change: what kind of
 *  thing changed, how it came about and the objects concerned, so that each
 *  view redraws what it shows of them and nothing else. */
struct SceneChange
{
    enum Kind
    {
        STRUCTURE, ///< what objects hold: children, state sets, attributes, images; or the whole scene
        PROPERTY,  ///< values stored in objects
        FIELDS,    ///< the fields and their connections
        FILE_NAME, ///< the file the scene is kept in
        MODIFIED,  ///< whether the scene differs from its file
        HISTORY    ///< the steps of the history or the place among them
    };

    enum Origin
    {
        EDITED,  ///< an edit just made
        UNDONE,  ///< a step taken back
        REDONE,  ///< a step done again
        REPLACED ///< a scene of its own: new, opened or saved under a name
    };

    Kind kind;
    Origin origin;
    /** The objects whose contents or values changed: the owners of a change
     *  of structure, the object written, the fields added or removed. */
    std::vector<osg::ref_ptr<osg::Referenced>> objects;
    /** The object the change is about, the one to show after it (the node
     *  added, the owner an object was taken from); null for none. */
    osg::ref_ptr<osg::Referenced> focus;
};
