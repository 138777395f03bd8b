#pragma once

#include "document/SceneStep.h"

#include <osgField/Field.h>

#include <vector>

/** A change of the fields (New Field, Connect, Disconnect, Remove, Add
 *  Field): every field the manager held, in order, with its input, before
 *  and after. */
class FieldsStep : public SceneStep
{
public:
    explicit FieldsStep(const wxString& name);

    /** Call once the change is made. */
    void takeAfter() { _after = take(); }

    bool Do() override;
    bool Undo() override;
    /** The fields held before or after, each once. */
    std::vector<osg::ref_ptr<osg::Referenced>> touched() const override;

private:
    struct Entry
    {
        osg::ref_ptr<osgField::Field> field;
        osg::ref_ptr<osgField::Field> input;
    };
    static std::vector<Entry> take();
    static void restore(const std::vector<Entry>& entries);

    std::vector<Entry> _before;
    std::vector<Entry> _after;
};
