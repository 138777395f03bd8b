// The Edit menu's structural commands: a new object under the current one,
// copy a node and paste a deep copy of it or the node itself (an instance)
// under a group, optimise a sub tree.
#include "app/Scenewright.h"

#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/CopyOp>
#include <osg/Group>
#include <osg/Notify>
#include <osg/StateAttribute>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>
#include <osgUtil/Optimizer>
#include <zel/ProducerManager.h>
#include <zel/SceneEditManager.h>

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

void Scenewright::onNewNode(wxCommandEvent&)
{
    osg::ref_ptr<osg::Referenced> parent = _currentObject;
    wxZelNewNodeDialog* newNodeDialog = parent.valid() ? getNewNodeDialog() : nullptr;
    if (!newNodeDialog)
        return;
    newNodeDialog->fillTypes(parent.get());
    if (newNodeDialog->ShowModal() != wxID_OK || newNodeDialog->getTypeName().empty())
        return;

    osg::ref_ptr<osg::Referenced> object;
    try
    {
        const osgIntrospection::Type& type =
            osgIntrospection::Reflection::getType(std::string(newNodeDialog->getTypeName().utf8_str()));
        object = type.isDefined() ? type.createInstance().getReferenced() : nullptr;
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "Scenewright: cannot create " << newNodeDialog->getTypeName().utf8_str() << ": " << error.what()
                 << std::endl;
    }
    if (!object.valid())
        return;

    osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(object.get());
    int unit = attribute && attribute->isTextureAttribute() ? newNodeDialog->getTextureUnit() : -1;
    if (!zel::SceneEditManager::instance()->addChild(parent.get(), object.get(), unit))
        return;
    _sceneTree->buildTree(_producerManager->getSceneData());
    _sceneTree->selectObject(object.get());
    SetFocus();
}

void Scenewright::onOptimize(wxCommandEvent&)
{
    osg::ref_ptr<osg::Node> node = dynamic_cast<osg::Node*>(_currentObject.get());
    wxOsgOptimizeDialog* optimizeDialog = node.valid() ? getOptimizeDialog() : nullptr;
    if (!optimizeDialog || optimizeDialog->ShowModal() != wxID_OK)
        return;
    osgUtil::Optimizer optimizer;
    optimizer.optimize(node.get(), optimizeDialog->getOptionBits());
    _sceneTree->buildTree(_producerManager->getSceneData());
}
