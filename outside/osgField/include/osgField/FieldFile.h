#pragma once

#include <osg/Node>

#include <iosfwd>
#include <string>
#include <vector>

namespace osgField {

class Manager;

/** The fields of a scene as a text file kept beside the scene file, so the
 *  scene file itself stays a plain OSG file any OSG program reads.
 *
 *  One record a line, words separated by blanks, words with blanks or
 *  quotes written in double quotes with \" and \\ inside:
 *
 *      osgField-fields 1
 *      set 0 Speed 1                          the global time's settings (id 0)
 *      field 1 Cycle cycle                    a field: id, kind, name
 *      set 1 CycleInterval 2                  a setting of field 1, as text
 *      property 2 car_Position 0/1 Position -1
 *                                             a property field: id, name, the
 *                                             object's path (ObjectPath), the
 *                                             property and the index
 *      connect 1 0                            field 1 takes its input from 0
 *
 *  Ids count the fields in the manager's order from 1. Connections are
 *  listed source by source in the order of each source's outputs, so the
 *  chains come back in the same order. Lines starting with # are comments. */
class FieldFile
{
public:
    /** Writes every field of `manager`. A property field whose object is not
     *  found below `root` is left out, and so are the connections to it;
     *  each one left out adds a line to `messages`. False when the stream
     *  failed. */
    static bool write(std::ostream& out, Manager* manager, osg::Node* root, std::vector<std::string>& messages);

    /** Adds the fields of a fields file to `manager`, finding the objects of
     *  property fields below `root`. A field whose kind, object or property
     *  is not found is left out, and so are its connections and settings;
     *  a line that does not read is skipped; each adds a line to
     *  `messages`, and everything else is kept. False (and nothing added)
     *  when the text is not a fields file at all. Never throws. */
    static bool read(std::istream& in, Manager* manager, osg::Node* root, std::vector<std::string>& messages);
};

} // namespace osgField
