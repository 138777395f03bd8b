// The Edit menu's structural commands: copy a node, paste a deep copy of it
// or the node itself (an instance) under a group.
#include "app/Scenewright.h"

#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/CopyOp>
#include <osg/Group>
#include <zel/ProducerManager.h>

namespace {

/** Every deep-copy option: the copy shares nothing with its source. */
const osg::CopyOp allDeep(static_cast<osg::CopyOp::CopyFlags>(0xFFFFFFFFu));

/** Whether `node` is `group` or lies above it: adding it under `group` would
 *  then make the graph a loop that no traversal ever leaves. */
bool wouldLoop(osg::Node* node, osg::Group* group)
{
    if (node == group)
        return true;
    for (const osg::NodePath& path : group->getParentalNodePaths())
        for (osg::Node* ancestor : path)
            if (ancestor == node)
                return true;
    return false;
}

} // namespace

void Scenewright::onCopyItem(wxCommandEvent&)
{
    _clipboardObject = _sceneTree->getItemObject(_sceneTree->GetSelection());
}

void Scenewright::onPasteItem(wxCommandEvent&)
{
    osg::Node* node = dynamic_cast<osg::Node*>(_clipboardObject.get());
    osg::Group* group = dynamic_cast<osg::Group*>(_sceneTree->getItemObject(_sceneTree->GetSelection()));
    if (node && group)
    {
        osg::ref_ptr<osg::Node> copy = static_cast<osg::Node*>(node->clone(allDeep));
        if (copy.valid())
            group->addChild(copy.get());
    }
    _sceneTree->buildTree(_producerManager->getSceneData());
}

void Scenewright::onPasteItemAsInstance(wxCommandEvent&)
{
    osg::Node* node = dynamic_cast<osg::Node*>(_clipboardObject.get());
    osg::Group* group = dynamic_cast<osg::Group*>(_sceneTree->getItemObject(_sceneTree->GetSelection()));
    if (node && group && !wouldLoop(node, group))
        group->addChild(node);
    _sceneTree->buildTree(_producerManager->getSceneData());
}
