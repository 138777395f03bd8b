#pragma once

#include "document/SceneListener.h"

class SceneDocument;
class wxOsgPropGrid;

/** The inspector following the document: it lets go of an object the
 *  document no longer holds (a removed field, the objects of a scene
 *  replaced by another), so that it never edits what is gone. */
class InspectorView : public SceneListener
{
public:
    InspectorView(SceneDocument& document, wxOsgPropGrid* grid);
    ~InspectorView() override;

    void sceneChanged(const SceneChange& change) override;

private:
    SceneDocument& _document;
    wxOsgPropGrid* _grid;
};
