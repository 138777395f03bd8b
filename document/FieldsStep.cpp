#include "document/FieldsStep.h"

#include <osgField/Manager.h>

#include <algorithm>

FieldsStep::FieldsStep(const wxString& name)
    : SceneStep(name, SHOWS_FIELDS), _before(take())
{
}

std::vector<FieldsStep::Entry> FieldsStep::take()
{
    osgField::Manager* manager = osgField::Manager::instance();
    std::vector<Entry> entries;
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
    {
        osgField::Field* field = manager->getField(i);
        entries.push_back({field, field->getInput()});
    }
    return entries;
}

void FieldsStep::restore(const std::vector<Entry>& entries)
{
    // every field out and back in, in the old order: removing one breaks
    // its connections, which are then made again as they were
    osgField::Manager* manager = osgField::Manager::instance();
    std::vector<osg::ref_ptr<osgField::Field>> present;
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
        present.push_back(manager->getField(i));
    for (const osg::ref_ptr<osgField::Field>& field : present)
        manager->removeField(field.get());
    for (const Entry& entry : entries)
        manager->addField(entry.field.get());
    for (const Entry& entry : entries)
        if (entry.input.valid())
            entry.field->connectInput(entry.input.get());
}

bool FieldsStep::Do()
{
    restore(_after);
    return true;
}

bool FieldsStep::Undo()
{
    restore(_before);
    return true;
}

std::vector<osg::ref_ptr<osg::Referenced>> FieldsStep::touched() const
{
    std::vector<osg::ref_ptr<osg::Referenced>> fields;
    for (const std::vector<Entry>* entries : {&_before, &_after})
        for (const Entry& entry : *entries)
            if (std::find(fields.begin(), fields.end(), entry.field.get()) == fields.end())
                fields.push_back(entry.field.get());
    return fields;
}
