#pragma once

#include <osg/Referenced>
#include <osg/ref_ptr>

#include <wx/treebase.h>

/** The field a field-tree item stands for; the item keeps it alive. */
class FieldData : public wxTreeItemData
{
public:
    explicit FieldData(osg::Referenced* field) : _field(field) {}

    osg::Referenced* getField() const { return _field.get(); }

private:
    osg::ref_ptr<osg::Referenced> _field;
};
