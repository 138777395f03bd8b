/*
 * Holds one selected node by making it the only child of the decorator. SelectionManager::select
 * stores the node and hands it on to SelectionDecorator::setSelected. The decorator's setters just
 * store their values, and applyState turns none of them into render state. Changing the selection
 * calls no callbacks; they run when notify is called.
 */
#include <zel/SelectionManager.h>

#include <osg/PolygonMode>

namespace zel {

class PickHandler : public osg::Referenced {};

SelectionDecorator::SelectionDecorator() : _polygonMode(GL_LINE) {}
SelectionDecorator::SelectionDecorator(const SelectionDecorator& other, const osg::CopyOp& copyop)
    : osg::Group(other, copyop), _polygonMode(other._polygonMode) {}
SelectionDecorator::~SelectionDecorator() = default;

// Clears the children first so that there is never more than one, which getSelected relies on when
// it returns child 0. The matrix is not used, and a null node leaves the decorator empty.
void SelectionDecorator::setSelected(osg::Node* node, const osg::Matrixd&)
{
    removeChildren(0, getNumChildren());
    if (node)
        addChild(node);
}

osg::Node* SelectionDecorator::getSelected() const { return getNumChildren() ? const_cast<osg::Node*>(getChild(0)) : nullptr; }
void SelectionDecorator::setEnable(bool flag) { _enable = flag; }
void SelectionDecorator::setTexturing(bool flag) { _texturing = flag; }
void SelectionDecorator::setLighting(bool flag) { _lighting = flag; }
void SelectionDecorator::setOffsetFactor(float factor) { _offsetFactor = factor; }
void SelectionDecorator::setOffsetUnits(float units) { _offsetUnits = units; }
void SelectionDecorator::setLineWidth(float width) { _lineWidth = width; }
void SelectionDecorator::setPolygonMode(unsigned int mode) { _polygonMode = mode; }
void SelectionDecorator::setEmissionColor(const osg::Vec4& colour) { _emissionColor = colour; }
void SelectionDecorator::applyState() {}

// Created on the first call and held by the static reference, so callers need not keep one of
// their own.
SelectionManager* SelectionManager::instance()
{
    static osg::ref_ptr<SelectionManager> manager = new SelectionManager;
    return manager.get();
}

SelectionManager::SelectionManager() : _decorator(new SelectionDecorator) {}
SelectionManager::~SelectionManager() = default;

void SelectionManager::setViewer(osgProducer::Viewer* viewer) { _viewer = viewer; }

// With flag false the selection is cleared whichever node is passed.
void SelectionManager::select(osg::Node* node, bool flag)
{
    _selected = flag ? node : nullptr;
    _decorator->setSelected(_selected.get(), osg::Matrixd());
}

osg::Node* SelectionManager::getSelected() const { return _selected.get(); }

void SelectionManager::addSelectionChangedFunc(SelectionChangedFunc func, void* userData)
{
    _callbacks.emplace_back(func, userData);
}

// Function and user data must both match. One entry goes per call, so a pair registered twice has
// to be removed twice; returning at once avoids using the iterator after erase.
void SelectionManager::removeSelectionChangedFunc(SelectionChangedFunc func, void* userData)
{
    for (auto it = _callbacks.begin(); it != _callbacks.end(); ++it)
        if (it->first == func && it->second == userData)
        {
            _callbacks.erase(it);
            return;
        }
}

osg::Node* SelectionManager::pick(float, float) { return nullptr; }

void SelectionManager::notify(osg::Node* node)
{
    for (const auto& callback : _callbacks)
        callback.first(callback.second, node);
}

bool SelectionManager::write(osgDB::Output&) const { return true; }
bool SelectionManager::read(osgDB::Input&) { return false; }

} // namespace zel
