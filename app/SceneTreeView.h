#pragma once

#include "document/SceneListener.h"

class SceneDocument;
class wxOsgTreeCtrl;

/** The scene tree following the document: built again when the structure
 *  changed, its labels renewed when values did. */
class SceneTreeView : public SceneListener
{
public:
    SceneTreeView(SceneDocument& document, wxOsgTreeCtrl* tree);
    ~SceneTreeView() override;

    void sceneChanged(const SceneChange& change) override;
    /** Builds the tree afresh (Refresh Tree). */
    void refresh();

private:
    /** The items of the owners a change of structure names brought up to
     *  date, or the whole tree built again when that cannot be done. */
    void update(const SceneChange& change);

    SceneDocument& _document;
    wxOsgTreeCtrl* _tree;
};
