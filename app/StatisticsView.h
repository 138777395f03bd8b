#pragma once

#include "document/SceneListener.h"

#include <osg/Referenced>
#include <osg/observer_ptr>

#include <functional>

class SceneDocument;
class wxOsgStatisticsDialog;

/** The statistics window following the chosen object and the document:
 *  counted again when another node is chosen and after each change of the
 *  scene, while the window is shown. */
class StatisticsView : public SceneListener
{
public:
    /** `shownDialog` gives the window when it is shown, else null. */
    StatisticsView(SceneDocument& document, std::function<wxOsgStatisticsDialog*()> shownDialog);
    ~StatisticsView() override;

    /** The chosen object: a node is counted, anything else is not. */
    void setObject(osg::Referenced* object);
    void sceneChanged(const SceneChange& change) override;
    /** Counts the chosen node again into the window, if it is shown. */
    void refresh();

private:
    SceneDocument& _document;
    std::function<wxOsgStatisticsDialog*()> _shownDialog;
    osg::observer_ptr<osg::Referenced> _object;
};
