#include <osgProducer/StatsHandler.h>

#include <osgViewer/View>

namespace osgProducer {

namespace {

/** The handlers switch pages on their key only: feed them that key. */
void pressKey(osgGA::GUIEventHandler& handler, int key, osgViewer::View& view)
{
    osg::ref_ptr<osgGA::GUIEventAdapter> event = new osgGA::GUIEventAdapter;
    event->setEventType(osgGA::GUIEventAdapter::KEYDOWN);
    event->setKey(key);
    handler.handle(*event, view);
}

} // namespace

void StatsHandler::setStatsType(int type, osgViewer::View& view)
{
    if (type < NO_STATS || type >= LAST || !view.getViewerBase())
        return;
    // one press per page; LAST presses always come back round
    for (int i = 0; i < LAST && _statsType != type; ++i)
        pressKey(*this, _keyEventTogglesOnScreenStats, view);
}

void StatsHandler::rebuild(osgViewer::View& view)
{
    if (!_initialized)
        return;
    int type = _statsType;
    reset();
    _statsType = NO_STATS;
    setStatsType(type, view);
}

void HelpHandler::setHelpEnabled(bool flag, osgViewer::View& view)
{
    if (flag != _helpEnabled && view.getViewerBase())
        pressKey(*this, _keyEventTogglesOnScreenHelp, view);
}

} // namespace osgProducer
