#include "app/EditCommands.h"
#include "desktop/Utf8Text.h"

#include "app/ReadReport.h"
#include "app/Scenewright.h"
#include "desktop/FileMessages.h"
#include "desktop/ProgressWindow.h"
#include "dialogs/wxOsgOptimizeDialog.h"
#include "dialogs/wxZelNewNodeDialog.h"
#include "document/SceneDocument.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/CopyOp>
#include <osg/Group>
#include <osg/Notify>
#include <osg/StateAttribute>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>
#include <osgUtil/Optimizer>
#include <zel/SafeScene.h>
#include <zel/SceneEditManager.h>
#include <zel/SceneReach.h>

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

EditCommands::EditCommands(Scenewright& frame, SceneDocument& document)
    : _frame(frame), _document(document)
{
    _frame.Bind(wxEVT_MENU, &EditCommands::onNewNode, this, Scenewright::ID_NEW_NODE);
    _frame.Bind(wxEVT_MENU, &EditCommands::onOptimize, this, Scenewright::ID_OPTIMIZE);
    _frame.Bind(wxEVT_MENU, &EditCommands::onCopyItem, this, Scenewright::ID_COPY_ITEM);
    _frame.Bind(wxEVT_MENU, &EditCommands::onPasteItem, this, Scenewright::ID_PASTE_ITEM);
    _frame.Bind(wxEVT_MENU, &EditCommands::onPasteItemAsInstance, this, Scenewright::ID_PASTE_ITEM_AS_INSTANCE);
}

osg::Group* EditCommands::chosenGroup() const
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    return dynamic_cast<osg::Group*>(tree->getItemObject(tree->GetSelection()));
}

void EditCommands::onCopyItem(wxCommandEvent&)
{
    wxOsgTreeCtrl* tree = _frame.getSceneTree();
    _clipboard = tree->getItemObject(tree->GetSelection());
}

void EditCommands::onPasteItem(wxCommandEvent&)
{
    osg::Node* node = dynamic_cast<osg::Node*>(_clipboard.get());
    osg::Group* group = chosenGroup();
    if (!node || !group)
        return;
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
    if (!copy.valid())
        return;
    std::string problem;
    std::vector<std::string> rigs;
    if (_document.addNode("Paste Item", group, copy.get(), &problem, &rigs))
    {
        reportRigs(rigs);
        return;
    }
    if (!problem.empty())
        FileMessages::tell(&_frame, "Did not paste the copy: " + fromStd(problem) + ".");
    zel::SafeScene::release(copy);
}

void EditCommands::onPasteItemAsInstance(wxCommandEvent&)
{
    osg::Node* node = dynamic_cast<osg::Node*>(_clipboard.get());
    osg::Group* group = chosenGroup();
    if (!node || !group)
        return;
    // the group is the node or lies under it: the graph would be a loop
    // that no traversal ever leaves
    if (zel::reach::isUnder(group, node))
    {
        FileMessages::tell(&_frame, "Did not paste an instance: the chosen group is the copied node or lies under "
                                    "it, so the scene would contain itself. Paste Item adds a copy there.");
        return;
    }
    std::string problem;
    std::vector<std::string> rigs;
    if (_document.addNode("Paste Item As Instance", group, node, &problem, &rigs))
        reportRigs(rigs);
    else if (!problem.empty())
        FileMessages::tell(&_frame, "Did not paste an instance: " + fromStd(problem) + ".");
}

void EditCommands::reportRigs(const std::vector<std::string>& lines)
{
    if (lines.empty())
        return;
    zel::SafeScene::Report report;
    report.disabledRigs = lines;
    ReadReport::tell(&_frame, "Pasted", report);
}

void EditCommands::onNewNode(wxCommandEvent&)
{
    osg::ref_ptr<osg::Referenced> parent = _frame.getCurrentObject();
    wxZelNewNodeDialog* newNodeDialog =
        parent.valid() && zel::SceneEditManager::instance()->getNewNodeState(parent.get()) ? _frame.getNewNodeDialog()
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
    if (!_document.addObject(parent.get(), object.get(), unit))
        return;
    _frame.getSceneTree()->selectObject(object.get());
    _frame.SetFocus();
}

void EditCommands::onOptimize(wxCommandEvent&)
{
    osg::ref_ptr<osg::Node> node = dynamic_cast<osg::Node*>(_frame.getCurrentObject());
    wxOsgOptimizeDialog* optimizeDialog = node.valid() && zel::SceneEditManager::instance()->getOptimizeState(node.get())
                                              ? _frame.getOptimizeDialog()
                                              : nullptr;
    if (!optimizeDialog || optimizeDialog->ShowModal() != wxID_OK)
        return;
    unsigned int options = optimizeDialog->getOptionBits();
    // The optimiser works on a copy, which then takes the node's place: the
    // old sub-tree stays whole, object for object, for Undo to put back (and
    // for the steps before this one, which refer to its objects). Images
    // are shared: the optimiser reads them but leaves them as they are.
    osg::ref_ptr<osg::Node> optimized;
    // the optimiser cannot be stopped half way: a Cancel throws its copy away
    ProgressWindow progress(&_frame, "Optimizing", "Optimizing the sub tree");
    zel::SafeScene::runDeepWatched([&]() {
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
    }, [&progress]() { progress.update(-1.0); });
    if (progress.wasCancelled())
    {
        zel::SafeScene::release(optimized);
        _frame.SetStatusText("Did not optimize: cancelled");
        return;
    }
    if (!optimized.valid() || !_document.replaceNode("Optimize Sub Tree", node.get(), optimized.get()))
        return;
    // what was shown is now out of the scene: its optimised copy takes over
    if (_frame.getCurrentObject() == node.get())
    {
        _frame.keepCurrentObject(optimized.get());
        _frame.getPropGrid()->setObject(optimized.get(), false, false, true);
        _frame.updateObjectInfo();
    }
}
