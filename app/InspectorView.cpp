/*
 * Empties the property grid when a document change makes its object stale. That happens when the
 * structure or the fields are replaced as a whole, or when the field on display is no longer
 * listed by the field manager.
 */
#include "app/InspectorView.h"

#include "document/SceneChange.h"
#include "document/SceneDocument.h"
#include "inspector/wxOsgPropGrid.h"

#include <osgField/Field.h>
#include <osgField/Manager.h>

namespace {

bool isFieldOfManager(const osgField::Field* field)
{
    // Compares addresses, so another field with equal contents does not count.
    osgField::Manager* manager = osgField::Manager::instance();
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
        if (manager->getField(i) == field)
            return true;
    return false;
}

} // namespace

InspectorView::InspectorView(SceneDocument& document, wxOsgPropGrid* grid)
    : _document(document), _grid(grid)
{
    _document.addListener(this);
}

InspectorView::~InspectorView()
{
    _document.removeListener(this);
}

void InspectorView::sceneChanged(const SceneChange& change)
{
    const bool replaced = change.origin == SceneChange::REPLACED &&
                          (change.kind == SceneChange::STRUCTURE || change.kind == SceneChange::FIELDS);
    const osgField::Field* field = dynamic_cast<const osgField::Field*>(_grid->getCurrentObject());
    // The cast gives null for an object that is not a field, so a FIELDS change that replaces
    // nothing leaves such an object on display.
    const bool fieldGone = change.kind == SceneChange::FIELDS && field && !isFieldOfManager(field);
    if (replaced || fieldGone)
        _grid->setObject(nullptr, false, false, false);
}
