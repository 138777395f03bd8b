#pragma once

#include <osg/Node>
#include <osg/ref_ptr>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace osgDB {
class Options;
}

namespace zel {

/** Scene files and graphs made safe to show: an editor opens files it did
 *  not write, and none of them may end the program.
 *
 *  - OSG's readers recurse once per level of nesting. A file is read on a
 *    thread with a stack far larger than any window thread's, and a text
 *    file nested far deeper than a scene may be is refused before reading.
 *  - Every traversal (drawing, updating, the scene tree, releasing) recurses
 *    too: a graph nested deeper than MaxDepth, or one that contains itself
 *    (formats with shared objects can express that), is refused.
 *  - Errors of the reader (exceptions, a failure status) become the reason
 *    why nothing was read; images the scene names that could not be read
 *    are listed.
 *  - Some of OSG's readers crash on damaged files (the ".osgt" reader on a
 *    file cut short, the ".rgb" image reader on random bytes). Given a probe
 *    (setProbe), a file is first read by the probe, a process of its own
 *    with glibc's heap checks on: a file the probe crashes on is refused,
 *    an image it crashes on is left out of the real read and listed as
 *    unread. Without a probe, files are read directly.
 *  - OSG 3.6's software skinning writes out of bounds or dereferences null
 *    on rigs whose influences do not fit their geometry or skeleton: such a
 *    rig's skinning is switched off (disableBrokenRigs). */
class SafeScene
{
public:
    /** The deepest nesting of nodes a scene may have (a lone node is 1). */
    static const unsigned int MaxDepth = 10000;

    /** What a read found besides the scene. */
    struct Report
    {
        /** Why no scene was read; empty when one was. */
        std::string error;
        /** Images the scene names that could not be read (missing or broken). */
        std::vector<std::string> unreadImages;
        /** One line per rig whose skinning was switched off. */
        std::vector<std::string> disabledRigs;
        /** The read was given up by the one it told its progress. */
        bool cancelled = false;
    };

    /** Reads the scene of `fileName` (found through the data-file search);
     *  null with the reason in `report.error` when nothing usable was read.
     *  Rigs are not checked here (see disableBrokenRigs). */
    static osg::ref_ptr<osg::Node> read(const std::string& fileName, const osgDB::Options* options, Report& report);

    /** Told how far a read has come (0 to 1, by the bytes of the file read,
     *  the probe's read the first half) every few hundredths of a second,
     *  on the thread that reads; false gives the read up. */
    typedef std::function<bool(double fraction)> Progress;
    /** read() telling its progress. Given up, it returns null with
     *  `report.cancelled` set: the probe is ended at once, a read in this
     *  process is waited for and thrown away. */
    static osg::ref_ptr<osg::Node> read(const std::string& fileName, const osgDB::Options* options, Report& report,
                                        const Progress& progress);

    /** Why the graph under `root` cannot be shown: it contains itself, or it
     *  is nested deeper than MaxDepth. Empty when it can be shown. */
    static std::string checkGraph(const osg::Node* root);

    /** Switches off the skinning of every rig under `root` that OSG's
     *  skinning would crash on, and returns one line per rig saying why. A
     *  switched-off rig shows its source geometry unskinned and keeps its
     *  data, so saving writes it as it was read. */
    static std::vector<std::string> disableBrokenRigs(osg::Node* root);

    /** The probe executable ("zelprobe", whose main is probeMain) that
     *  reads files before the process does; empty for none. */
    static void setProbe(const std::string& executable);
    static const std::string& getProbe() { return _probe; }

    /** The probe's whole work: reads the file argv[1] as read() does,
     *  leaving out the images named after it, announcing each image read on
     *  standard output; ends the process (0 read, 10 not read). */
    static int probeMain(int argc, char** argv);

    /** Why the file `written`, just written from `scene`, does not keep it:
     *  the file is read back (by the probe when there is one) and compared
     *  with the scene by zel::SceneSummary. Empty when it reads back as the
     *  scene. */
    static std::string checkWritten(const osg::Node* scene, const std::string& written);
    /** checkWritten telling how far the read back has come; given up, it
     *  returns CheckGivenUp. */
    static std::string checkWritten(const osg::Node* scene, const std::string& written, const Progress& progress);
    /** What checkWritten returns when its progress gave it up. */
    static const char* const CheckGivenUp;

    /** Runs `work` on a thread whose stack holds any graph a scene may be
     *  (far more than a window thread's), and waits for it. For work that
     *  recurses through a whole graph (reading, writing, copying, optimising,
     *  releasing) and touches no window. `work` must not throw. */
    static void runDeep(const std::function<void()>& work);

    /** runDeep, calling `watch` on this thread every few hundredths of a
     *  second until `work` is done (none: runDeep). */
    static void runDeepWatched(const std::function<void()>& work, const std::function<void()>& watch);

    /** Drops the caller's reference to `node` where releasing a graph of any
     *  depth is safe (a thread with a large stack), after breaking any loop
     *  that would keep it alive. For graphs checkGraph refused. */
    static void release(osg::ref_ptr<osg::Node>& node);

private:
    enum ProbeResult
    {
        ProbeRead,    // the probe ended normally: reading here is safe
        ProbeFailed,  // the probe could not be run
        ProbeCrashed, // the probe crashed (or hung)
        ProbeStopped  // the read was given up
    };
    enum ProbeExit
    {
        ProbeExitRead = 0,
        ProbeExitUsage = 2,
        ProbeExitNotRead = 10
    };

    /** The file `fileName` names, if it can be given to a reader at all;
     *  empty with the reason in `error` otherwise. */
    static std::string check(const std::string& fileName, const osgDB::Options* options, std::string& error);
    /** Reads in this process, leaving out the images in `skip`. */
    static osg::ref_ptr<osg::Node> readHere(const std::string& found, const osgDB::Options* options,
                                            const std::vector<std::string>& skip, std::FILE* trace,
                                            Report& report, const Progress* progress = nullptr);
    /** Runs the probe until it reads the file, adding to `skip` each image
     *  it crashes on; false (with the reason) when the file itself crashes
     *  its reader. */
    static bool probe(const std::string& found, std::vector<std::string>& skip, std::string& error,
                      const Progress& progress);
    static ProbeResult probeOnce(const std::string& found, const std::vector<std::string>& skip,
                                 std::string& crashedOn, std::string& error, const Progress& progress);

    /** Sees the probe's trace lines as they come; false stops the probe. */
    typedef std::function<bool(int child, const std::vector<std::string>& lines)> TraceWatch;
    struct ProbeRun
    {
        bool started = false; // the probe was run
        bool ended = false;   // it ended by itself (status holds how)
        bool stopped = false; // the watch stopped it
        int status = 0;
        std::vector<std::string> trace;
    };
    /** Runs the probe with `arguments` on the file `found` (whose size gives
     *  it time) until it ends, `watch` stops it or it runs too long. */
    static ProbeRun runProbe(const std::vector<std::string>& arguments, const std::string& found,
                             const TraceWatch& watch = TraceWatch());

    static std::string _probe;
};

} // namespace zel
