#pragma once

#include <osg/Node>
#include <osg/ref_ptr>
#include <zel/SafeScene.h>

#include <string>

/** Reads the first scene named on the command line on a thread of its own
 *  while the toolkit starts, which takes about as long as reading a large
 *  scene. The read is the safe read of any load (the probe process first,
 *  then the read here, broken rigs switched off), so the probe's cost
 *  overlaps the toolkit's start too. It ends before the application object
 *  initialises; the scene goes to the first load of the same file. What OSG
 *  says while reading is kept and said again when the scene is taken, so
 *  that it reaches the message window like the messages of any other load. */
class ScenePreload
{
public:
    /** Starts reading the first argument that is neither an option nor an
     *  option's argument, resolved against the executable's folder as the
     *  program resolves it later (an installed copy: against the current
     *  folder), with the probe zel::SafeScene has at the time. */
    static void start(int argc, char** argv, bool fromCurrentFolder);
    /** Waits for the read to end (nothing when none was started). */
    static void finish();
    /** True once the read has ended, or when none was started: finish()
     *  then returns at once. Asks without waiting. */
    static bool ready();
    /** What the read gave, without handing it out (null when it failed,
     *  none was started or it was taken): to be drawn before the load. */
    static osg::ref_ptr<osg::Node> peek();
    /** True when the read was of `path` (a name as osgDB::findDataFile
     *  returned it, from the executable's folder): `node` is then what it
     *  read, null when it failed, and `report` what the read found besides
     *  the scene (with the rigs switched off). A read is handed out once. */
    static bool take(const std::string& path, osg::ref_ptr<osg::Node>& node, zel::SafeScene::Report& report);
};
