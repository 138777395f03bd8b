/*
 * Lets the user select a node with a left click, highlights it and tells the registered callbacks.
 * PickHandler sits in the viewer and passes clicks to SelectionManager::pick, which tests the
 * user's scene, stores the hit, gives its path to the decorator and calls notify. select changes
 * the selection from code without notifying. The handler also calls attachDecorator on each frame
 * event, so the highlight follows when the viewer gets another scene. write and read keep the
 * settings, not the selection itself.
 */
#include <zel/ProducerManager.h>
#include <zel/SceneReach.h>
#include <zel/SelectionManager.h>

#include "ScenePicker.h"
#include "SettingsIO.h"

#include <osg/Notify>
#include <osgGA/GUIEventHandler>

#include <cmath>

namespace zel {

/** Turns a left click without drag into a pick; a drag is left to the
 *  camera manipulator, which sees every event as well. */
class PickHandler : public osgGA::GUIEventHandler
{
public:
    explicit PickHandler(SelectionManager* manager) : _manager(manager) {}

    // Returns false in each case, so no event is marked as handled and other handlers still act on
    // it.
    bool handle(const osgGA::GUIEventAdapter& event, osgGA::GUIActionAdapter&) override
    {
        osg::ref_ptr<SelectionManager> manager;
        if (!_manager.lock(manager))
            return false;
        switch (event.getEventType())
        {
        case osgGA::GUIEventAdapter::FRAME:
            manager->attachDecorator();
            break;
        case osgGA::GUIEventAdapter::PUSH:
            // Set anew on each push, so pressing another button during a left press cancels the
            // click.
            _pressed = event.getButton() == osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON;
            _x = event.getX();
            _y = event.getY();
            break;
        case osgGA::GUIEventAdapter::DRAG:
            // Once the pointer has left the slack the press is no longer a click, even if it
            // returns to the start before the release.
            if (_pressed && moved(event))
                _pressed = false;
            break;
        case osgGA::GUIEventAdapter::RELEASE:
            if (_pressed && event.getButton() == osgGA::GUIEventAdapter::LEFT_MOUSE_BUTTON && !moved(event))
                pickAt(*manager, event);
            _pressed = false;
            break;
        default:
            break;
        }
        return false;
    }

    void getUsage(osg::ApplicationUsage& usage) const override
    {
        usage.addKeyboardMouseBinding("Left mouse click", "Select the object under the pointer");
    }

private:
    /** A few pixels of slack: a click is not a drag. */
    bool moved(const osgGA::GUIEventAdapter& event) const
    {
        // Measured on each axis alone: a move of 3 still counts as a click, a move of 4 does not.
        return std::fabs(event.getX() - _x) > 3.0f || std::fabs(event.getY() - _y) > 3.0f;
    }

    void pickAt(SelectionManager& manager, const osgGA::GUIEventAdapter& event)
    {
        if (!manager.getSelectable() || !manager.getViewer())
            return;
        // The window the event came from decides the camera, so clicks work in each window of a
        // viewer with several.
        osg::Camera* camera = picking::cameraForContext(manager.getViewer(), event.getGraphicsContext());
        double x = 0.0, y = 0.0;
        if (picking::eventPixel(event, camera, x, y))
            manager.pick(camera, x, y);
    }

    // An observer, since the manager keeps the handler; a counted reference back would keep both
    // alive for good.
    osg::observer_ptr<SelectionManager> _manager;
    bool _pressed = false;
    float _x = 0.0f, _y = 0.0f;
};

SelectionManager* SelectionManager::instance()
{
    static osg::ref_ptr<SelectionManager> manager = new SelectionManager;
    return manager.get();
}

SelectionManager::SelectionManager() : _decorator(new SelectionDecorator)
{
    // The handler only stores the pointer here and does not call back into the manager while it is
    // being constructed.
    _pickHandler = new PickHandler(this);
}

SelectionManager::~SelectionManager()
{
    setViewer(nullptr);
}

// Takes the handler and the decorator out of the old viewer before the new one is stored. Null
// just detaches, which is how the destructor uses it.
void SelectionManager::setViewer(osgProducer::Viewer* viewer)
{
    if (_viewer.valid())
    {
        _viewer->removeEventHandler(_pickHandler.get());
        // getParents on a non-const node returns a copy of the list, so removing the decorator
        // from a parent does not disturb the loop.
        for (osg::Group* parent : _decorator->getParents())
            parent->removeChild(_decorator.get());
    }
    _viewer = viewer;
    if (_viewer.valid())
    {
        _viewer->addEventHandler(_pickHandler.get());
        attachDecorator();
    }
}

// Cheap when nothing has changed, as it runs on each frame event. Without scene data, or with a
// root that is not a group, the decorator stays where it is.
void SelectionManager::attachDecorator()
{
    osg::Group* root = _viewer.valid() && _viewer->getSceneData() ? _viewer->getSceneData()->asGroup() : nullptr;
    if (!root || root->containsNode(_decorator.get()))
        return;
    // Each removal shortens the parent list, so parent 0 is the next one until none is left. The
    // decorator thus hangs in one scene at a time and is not drawn twice.
    while (_decorator->getNumParents() > 0)
        _decorator->getParent(0)->removeChild(_decorator.get());
    root->addChild(_decorator.get());
}

osg::Node* SelectionManager::pickRoot() const
{
    // only the user's scene is picked, never what the managers draw beside it
    ProducerManager* producer = ProducerManager::instance();
    osg::Node* root = _viewer.valid() ? _viewer->getSceneData() : nullptr;
    // When the viewer shows the producer's root, the scene below it is used; a viewer with scene
    // data of its own is picked from its own root. Without a viewer the producer's scene serves as
    // well.
    if (!root || root == producer->getRootNode())
        return producer->getSceneData();
    return root;
}

// A null node or flag false clears the selection. Callbacks are not called here; pick does that
// itself through notify.
void SelectionManager::select(osg::Node* node, bool flag)
{
    if (!flag || !node)
    {
        _selected = nullptr;
        _decorator->setSelected(nullptr, osg::Matrixd());
        return;
    }
    // only what the scene holds: the decorator itself, or a node cut off
    // from the scene, would be drawn by the decorator inside its own cull
    osg::NodePath path;
    // For a node with several parents pathFrom yields one path, and only that occurrence is
    // highlighted.
    if (!reach::pathFrom(pickRoot(), node, path))
    {
        OSG_INFO << "SelectionManager: " << node->className() << " \"" << node->getName()
                 << "\" is not part of the scene; the selection stays as it was" << std::endl;
        return;
    }
    _selected = node;
    _decorator->setSelectedPath(path);
}

osg::Node* SelectionManager::getSelected() const { return _selected.get(); }

void SelectionManager::addSelectionChangedFunc(SelectionChangedFunc func, void* userData)
{
    // notify calls each entry without a check, so a null function must not get into the list.
    if (func)
        _callbacks.emplace_back(func, userData);
}

// Takes out the first entry that matches in both function and user data; a pair added twice needs
// two calls.
void SelectionManager::removeSelectionChangedFunc(SelectionChangedFunc func, void* userData)
{
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it)
        if (it->first == func && it->second == userData)
        {
            _callbacks.erase(it);
            return;
        }
}

// Takes window pixels of the first camera; a viewer with several cameras needs the other overload.
osg::Node* SelectionManager::pick(float x, float y)
{
    if (!_viewer.valid() || _viewer->getNumberOfCameras() == 0)
        return nullptr;
    return pick(_viewer->getCamera(0)->getOsgCamera(), x, y);
}

// A miss clears the selection and notifies with null, so callbacks learn of both outcomes. If
// selecting is off or there is no camera, nothing changes and no callback runs.
osg::Node* SelectionManager::pick(osg::Camera* camera, double x, double y)
{
    if (!_selectable || !camera)
        return nullptr;
    picking::Hit hit;
    if (picking::pick(camera, pickRoot(), x, y, hit))
    {
        // Set directly rather than through select: the hit path names the very occurrence under
        // the pointer, while select would search for a path and could settle on another parent of
        // a shared node.
        _selected = hit.node.get();
        _decorator->setSelectedPath(hit.path);
    }
    else
    {
        select(nullptr, false);
    }
    osg::ref_ptr<osg::Node> picked = hit.node;
    notify(picked.get());
    return picked.get();
}

void SelectionManager::notify(osg::Node* node)
{
    // a callback may register or remove callbacks: call a copy
    std::vector<std::pair<SelectionChangedFunc, void*>> callbacks = _callbacks;
    for (const auto& callback : callbacks)
        callback.first(callback.second, node);
}

// The entry names must stay the same as those in read, which skips names it does not know.
bool SelectionManager::write(osgDB::Output& output) const
{
    settings::beginBlock(output, "SelectionManager");
    settings::writeBool(output, "Selectable", _selectable);
    settings::writeBool(output, "Enable", _decorator->getEnable());
    settings::writeBool(output, "Texturing", _decorator->getTexturing());
    settings::writeBool(output, "Lighting", _decorator->getLighting());
    settings::writeDouble(output, "OffsetFactor", _decorator->getOffsetFactor());
    settings::writeDouble(output, "OffsetUnits", _decorator->getOffsetUnits());
    settings::writeDouble(output, "LineWidth", _decorator->getLineWidth());
    settings::writeWord(output, "PolygonMode", settings::polygonModeWord(_decorator->getPolygonMode()));
    settings::writeVec4(output, "EmissionColor", _decorator->getEmissionColor());
    settings::endBlock(output);
    return true;
}

// Entries may come in any order, and one that is missing leaves its setting as it was. Returns
// false when the block can't be entered, before any setting is changed.
bool SelectionManager::read(osgDB::Input& input)
{
    int entry = 0;
    if (!settings::enterBlock(input, "SelectionManager", entry))
        return false;
    while (settings::inBlock(input, entry))
    {
        bool flag = false;
        float number = 0.0f;
        unsigned int mode = 0;
        osg::Vec4 colour;
        // Each pass handles one entry, and the values go through the setters so that the decorator
        // rebuilds its state and checks the polygon mode.
        if (settings::readBool(input, "Selectable", flag))
            setSelectable(flag);
        else if (settings::readBool(input, "Enable", flag))
            _decorator->setEnable(flag);
        else if (settings::readBool(input, "Texturing", flag))
            _decorator->setTexturing(flag);
        else if (settings::readBool(input, "Lighting", flag))
            _decorator->setLighting(flag);
        else if (settings::readFloat(input, "OffsetFactor", number))
            _decorator->setOffsetFactor(number);
        else if (settings::readFloat(input, "OffsetUnits", number))
            _decorator->setOffsetUnits(number);
        else if (settings::readFloat(input, "LineWidth", number))
            _decorator->setLineWidth(number);
        else if (settings::readPolygonMode(input, "PolygonMode", mode))
            _decorator->setPolygonMode(mode);
        else if (settings::readVec4(input, "EmissionColor", colour))
            _decorator->setEmissionColor(colour);
        else
            settings::skipEntry(input);
    }
    settings::leaveBlock(input, entry);
    return true;
}

} // namespace zel
