/*
 * Shows counts for the chosen node and recounts when the node or the scene changes. setObject and
 * sceneChanged both lead to refresh, which asks for the dialog each time and does no counting when
 * there is none. The object is observed without being kept alive, so refresh locks it before use.
 */
#include "app/StatisticsView.h"

#include "dialogs/SceneStatistics.h"
#include "dialogs/wxOsgStatisticsDialog.h"
#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "scenetree/wxOsgSceneTreeVisitor.h"

StatisticsView::StatisticsView(SceneDocument& document, std::function<wxOsgStatisticsDialog*()> shownDialog)
    : _document(document), _shownDialog(std::move(shownDialog))
{
    _document.addListener(this);
}

StatisticsView::~StatisticsView()
{
    _document.removeListener(this);
}

void StatisticsView::setObject(osg::Referenced* object)
{
    if (object == _object.get())
        return;
    // Remembered even while no dialog is shown, so a later refresh has the right object.
    _object = object;
    refresh();
}

void StatisticsView::sceneChanged(const SceneChange& change)
{
    // any change of what the scene holds or of its values may change a count
    if (change.kind == SceneChange::STRUCTURE || change.kind == SceneChange::PROPERTY)
        refresh();
}

void StatisticsView::refresh()
{
    wxOsgStatisticsDialog* dialog = _shownDialog ? _shownDialog() : nullptr;
    if (!dialog)
        return;
    osg::ref_ptr<osg::Referenced> object;
    _object.lock(object);
    osg::Node* node = dynamic_cast<osg::Node*>(object.get());
    // Covers an object already deleted, one that is no node, and a node the document no longer
    // holds; all of them empty the dialog.
    if (!node || !_document.holds(node))
    {
        dialog->showStatistics(wxString(), nullptr);
        return;
    }
    SceneStatistics statistics = SceneStatistics::of(node);
    dialog->showStatistics(wxOsgSceneTreeVisitor::labelOf(node), &statistics);
}
