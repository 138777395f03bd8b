// The Edit menu's structural commands: a new object under the current one,
// copy a node and paste a deep copy of it or the node itself (an instance)
// under a group, optimise a sub tree.
#include "app/Scenewright.h"

#include "desktop/FileMessages.h"
#include "document/SceneDocument.h"
#include "inspector/wxOsgPropGrid.h"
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
#include <zel/SceneReach.h>
#include <zel/SceneEditManager.h>

#include <vector>

namespace {

/** Every deep-copy option: the copy shares nothing with its source. */
const osg::CopyOp allDeep(static_cast<osg::CopyOp::CopyFlags>(0xFFFFFFFFu));

/** The optimiser's passes that may take a node out of its parents and put
 *  something else in its place. */
const unsigned int nodeReplacingPasses =
    osgUtil::Optimizer::REMOVE_REDUNDANT_NODES | osgUtil::Optimizer::REMOVE_LOADED_PROXY_NODES |
    osgUtil::Optimizer::FLATTEN_STATIC_TRANSFORMS |
    osgUtil::Optimizer::FLATTEN_STATIC_TRANSFORMS_DUPLICATING_SHARED_SUBGRAPHS |
    osgUtil::Optimizer::COMBINE_ADJACENT_LODS | osgUtil::Optimizer::FLATTEN_BILLBOARDS;

} // namespace

/** Whether `node` is `group` or lies above it: adding it under `group` would
 *  then make the graph a loop that no traversal ever leaves. Each parent is
 *  walked once, however often the graph shares it. */
bool Scenewright::wouldLoop(osg::Node* node, osg::Group* group)
{
    return zel::reach::isUnder(group, node);
}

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
        std::string problem;
        std::vector<std::string> rigs;
        if (copy.valid() && _document->addNode("Paste Item", group, copy.get(), &problem, &rigs))
            reportRigs(rigs);
        else if (copy.valid())
        {
            if (!problem.empty())
                FileMessages::tell(this, "Did not paste the copy: " + wxString::FromUTF8(problem.c_str()) + ".");
            zel::SafeScene::release(copy);
        }
    }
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
        else
        {
            std::string problem;
            std::vector<std::string> rigs;
            if (_document->addNode("Paste Item As Instance", group, node, &problem, &rigs))
                reportRigs(rigs);
            else if (!problem.empty())
                FileMessages::tell(this,
                                   "Did not paste an instance: " + wxString::FromUTF8(problem.c_str()) + ".");
        }
    }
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
    wxZelNewNodeDialog* newNodeDialog =
        parent.valid() && zel::SceneEditManager::instance()->getNewNodeState(parent.get()) ? getNewNodeDialog()
                                                                                             : nullptr;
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
    if (!_document->addObject(parent.get(), object.get(), unit))
        return;
    _sceneTree->selectObject(object.get());
    SetFocus();
}

void Scenewright::onOptimize(wxCommandEvent&)
{
    osg::ref_ptr<osg::Node> node = dynamic_cast<osg::Node*>(_currentObject.get());
    wxOsgOptimizeDialog* optimizeDialog =
        node.valid() && zel::SceneEditManager::instance()->getOptimizeState(node.get()) ? getOptimizeDialog() : nullptr;
    if (!optimizeDialog || optimizeDialog->ShowModal() != wxID_OK)
        return;
    unsigned int options = optimizeDialog->getOptionBits();
    // The optimiser works on a copy, which then takes the node's place: the
    // old sub-tree stays whole, object for object, for Undo to put back (and
    // for the steps before this one, which refer to its objects). Images
    // are shared: the optimiser reads them but leaves them as they are.
    osg::ref_ptr<osg::Node> optimized;
    zel::SafeScene::runDeep([&]() {
        try
        {
            optimized = static_cast<osg::Node*>(
                node->clone(osg::CopyOp(allDeep.getCopyFlags() & ~osg::CopyOp::DEEP_COPY_IMAGES)));
            osgUtil::Optimizer optimizer;
            // the optimised copy takes the chosen node's place as it is: passes
            // that would put its children (or a group) in its place would leave
            // the tree, the view and the scene file pointing at a node no
            // longer in the scene
            optimizer.setPermissibleOptimizationsForObject(optimized.get(), ~nodeReplacingPasses);
            optimizer.optimize(optimized.get(), options);
        }
        catch (const std::exception& error)
        {
            OSG_WARN << "Scenewright: the optimiser failed: " << error.what() << std::endl;
            optimized = nullptr;
        }
    });
    if (!optimized.valid())
        return;

    if (!_document->replaceNode("Optimize Sub Tree", node.get(), optimized.get()))
        return;
    // what was shown is now out of the scene: its optimised copy takes over
    if (_currentObject.get() == node.get())
    {
        _currentObject = optimized;
        _propGrid->setObject(optimized.get(), false, false, true);
        updateObjectInfo();
    }
}

bool Scenewright::inScene(osg::Node* node) const
{
    return _document->holds(node);
}
