#pragma once

#include <osgViewer/ViewerEventHandlers>

namespace osgProducer {

/** osgViewer's on-screen statistics, with the statistics page settable from
 *  code as well as cycled by its key. */
class StatsHandler : public osgViewer::StatsHandler
{
public:
    /** Pages, in the order the key cycles them. */
    int getStatsType() const { return _statsType; }

    /** Show page `type` (0 none ... LAST-1); needs the realised view. */
    void setStatsType(int type, osgViewer::View& view);

    /** The pages list the view's cameras as they were when first shown:
     *  build them again for the cameras it has now, on the same page. */
    void rebuild(osgViewer::View& view);
};

/** osgViewer's on-screen help, with the help switchable from code. */
class HelpHandler : public osgViewer::HelpHandler
{
public:
    explicit HelpHandler(osg::ApplicationUsage* usage = nullptr) : osgViewer::HelpHandler(usage) {}

    bool getHelpEnabled() const { return _helpEnabled; }
    void setHelpEnabled(bool flag, osgViewer::View& view);
};

} // namespace osgProducer
