// The Edit menu's structural commands: a new object under the current one,
// copy a node and paste a deep copy of it or the node itself (an instance)
// under a group, optimise a sub tree.
#include "app/Scenewright.h"

#include "app/FileMessages.h"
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
#include <zel/SafeScene.h>
#include <zel/SceneEditManager.h>

#include <set>
#include <vector>

namespace {

/** Every deep-copy option: the copy shares nothing with its source. */
const osg::CopyOp allDeep(static_cast<osg::CopyOp::CopyFlags>(0xFFFFFFFFu));

/** Whether `node` is `group` or lies above it: adding it under `group` would
 *  then make the graph a loop that no traversal ever leaves. Each parent is
 *  walked once, however often the graph shares it. */
bool wouldLoop(osg::Node* node, osg::Group* group)
{
    std::vector<osg::Node*> pending{group};
    std::set<osg::Node*> seen{group};
    while (!pending.empty())
    {
        osg::Node* current = pending.back();
        pending.pop_back();
        if (current == node)
            return true;
        for (osg::Group* parent : current->getParents())
            if (seen.insert(parent).second)
                pending.push_back(parent);
    }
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
        // a copy of a deep graph is made as deep as the graph
        osg::ref_ptr<osg::Node> copy;
        zel::SafeScene::runDeep([&]() {
            try
            {
                copy = static_cast<osg::Node*>(node->clone(allDeep));
            }
            catch (...)
            {
                copy = nullptr;
            }
        });
        if (copy.valid() && addToScene(group, copy.get(), "Did not paste the copy"))
            reportRigs(zel::SafeScene::disableBrokenRigs(_producerManager->getSceneData()));
        else if (copy.valid())
            zel::SafeScene::release(copy);
    }
    _sceneTree->buildTree(_producerManager->getSceneData());
}

void Scenewright::onPasteItemAsInstance(wxCommandEvent&)
{
    osg::Node* node = dynamic_cast<osg::Node*>(_clipboardObject.get());
    osg::Group* group = dynamic_cast<osg::Group*>(_sceneTree->getItemObject(_sceneTree->GetSelection()));
    if (node && group)
    {
        if (wouldLoop(node, group))
            FileMessages::tell(this, "Did not paste an instance: the chosen group is the copied node or lies under "
                                     "it, so the scene would contain itself. Paste Item adds a copy there.");
        else if (addToScene(group, node, "Did not paste an instance"))
            reportRigs(zel::SafeScene::disableBrokenRigs(_producerManager->getSceneData()));
    }
    _sceneTree->buildTree(_producerManager->getSceneData());
}

void Scenewright::reportRigs(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    zel::SafeScene::Report report;
    report.disabledRigs = lines;
    tellReadReport("Pasted", report);
}

void Scenewright::onNewNode(wxCommandEvent&)
{
    osg::ref_ptr<osg::Referenced> parent = _currentObject;
    if (!parent.valid() || !_newNodeDialog || !zel::SceneEditManager::instance()->getNewNodeState(parent.get()))
        return;
    _newNodeDialog->fillTypes(parent.get());
    if (_newNodeDialog->ShowModal() != wxID_OK || _newNodeDialog->getTypeName().empty())
        return;

    osg::ref_ptr<osg::Referenced> object;
    try
    {
        const osgIntrospection::Type& type =
            osgIntrospection::Reflection::getType(std::string(_newNodeDialog->getTypeName().utf8_str()));
        object = type.isDefined() ? type.createInstance().getReferenced() : nullptr;
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "Scenewright: cannot create " << _newNodeDialog->getTypeName().utf8_str() << ": " << error.what()
                 << std::endl;
    }
    if (!object.valid())
        return;

    osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(object.get());
    int unit = attribute && attribute->isTextureAttribute() ? _newNodeDialog->getTextureUnit() : -1;
    if (!zel::SceneEditManager::instance()->addChild(parent.get(), object.get(), unit))
        return;
    _sceneTree->buildTree(_producerManager->getSceneData());
    _sceneTree->selectObject(object.get());
    SetFocus();
}

void Scenewright::onOptimize(wxCommandEvent&)
{
    osg::ref_ptr<osg::Node> node = dynamic_cast<osg::Node*>(_currentObject.get());
    if (!node.valid() || !zel::SceneEditManager::instance()->getOptimizeState(node.get()) || !_optimizeDialog ||
        _optimizeDialog->ShowModal() != wxID_OK)
        return;
    unsigned int options = _optimizeDialog->getOptionBits();
    zel::SafeScene::runDeep([&]() {
        try
        {
            osgUtil::Optimizer optimizer;
            optimizer.optimize(node.get(), options);
        }
        catch (const std::exception& error)
        {
            OSG_WARN << "Scenewright: the optimiser failed: " << error.what() << std::endl;
        }
    });
    _sceneTree->buildTree(_producerManager->getSceneData());
}
