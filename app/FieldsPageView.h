#pragma once

#include "document/SceneListener.h"

class SceneDocument;
class wxZelFieldTreeCtrl;

/** The Fields page following the document: its tree built again whenever
 *  the fields or their connections changed. */
class FieldsPageView : public SceneListener
{
public:
    FieldsPageView(SceneDocument& document, wxZelFieldTreeCtrl* tree);
    ~FieldsPageView() override;

    void sceneChanged(const SceneChange& change) override;

private:
    SceneDocument& _document;
    wxZelFieldTreeCtrl* _tree;
};
