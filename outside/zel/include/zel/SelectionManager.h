#pragma once

#include <zel/SelectionDecorator.h>

#include <osg/Referenced>
#include <osg/observer_ptr>
#include <osgProducer/Viewer.h>

#include <vector>

namespace osgDB {
class Input;
class Output;
}

namespace zel {

class PickHandler;

/** Function called after a pick in the view with the user data given at
 *  registration and the picked node, or null when the pick hit nothing. */
typedef void (*SelectionChangedFunc)(void* userData, osg::Node* node);

/** Picking in the view and the highlight of the selected node.
 *
 *  A left click without drag picks the nearest node under the pointer; a drag
 *  still steers the camera manipulator. A pick selects the node and calls the
 *  registered functions; select() from the program never calls them. */
class SelectionManager : public osg::Referenced
{
public:
    static SelectionManager* instance();

    void setViewer(osgProducer::Viewer* viewer);
    osgProducer::Viewer* getViewer() const { return _viewer.get(); }

    /** Highlight `node` (`flag` true) or nothing (null, false). The node is
     *  highlighted where the scene places it (a path from the scene root);
     *  the registered functions are not called. A node that is not part of
     *  the scene (the decorator, or a node with no path from the scene root)
     *  is refused: the selection stays as it was. */
    void select(osg::Node* node, bool flag);
    osg::Node* getSelected() const;

    void addSelectionChangedFunc(SelectionChangedFunc func, void* userData);
    void removeSelectionChangedFunc(SelectionChangedFunc func, void* userData);

    /** Picking on or off (off: clicks in the view select nothing). */
    void setSelectable(bool flag) { _selectable = flag; }
    bool getSelectable() const { return _selectable; }

    SelectionDecorator* getSelectionDecorator() const { return _decorator.get(); }

    /** Pick at window coordinates (pixels, origin bottom left) of camera 0,
     *  as a click there would: selects the nearest node of the scene data
     *  under the point (or nothing) and calls back. Returns the node. */
    osg::Node* pick(float x, float y);
    /** The same with any camera of the viewer (the click's window). */
    osg::Node* pick(osg::Camera* camera, double x, double y);

    /** The "SelectionManager { ... }" section, with the decorator's settings. */
    bool write(osgDB::Output& output) const;
    bool read(osgDB::Input& input);

protected:
    SelectionManager();
    ~SelectionManager() override;

private:
    friend class PickHandler;
    void notify(osg::Node* node);
    osg::Node* pickRoot() const;
    void attachDecorator();

    osg::ref_ptr<osgProducer::Viewer> _viewer;
    osg::ref_ptr<SelectionDecorator> _decorator;
    osg::ref_ptr<PickHandler> _pickHandler;
    osg::observer_ptr<osg::Node> _selected;
    bool _selectable = true;
    std::vector<std::pair<SelectionChangedFunc, void*>> _callbacks;
};

} // namespace zel
