#pragma once

class Scenewright;
class SceneDocument;
class wxCommandEvent;
class wxPropertyGridEvent;
struct PropertyRecord;

namespace osgField {
class Field;
}

/** The field commands: New Field, Connect Field To, Disconnect Field, the
 *  field part of Remove Item, and the inspector's Add Field tool with its
 *  enabling. */
class FieldEditCommands
{
public:
    FieldEditCommands(Scenewright& frame, SceneDocument& document);

    /** Remove Item's part for fields. */
    void removeField(osgField::Field* field);

    /** The index a property field of the row's property takes: -1, the
     *  index value or the array position; false when it takes none. */
    static bool fieldIndexOf(const PropertyRecord& record, int& index);

private:
    void onNewField(wxCommandEvent& event);
    void onConnectField(wxCommandEvent& event);
    void onDisconnectField(wxCommandEvent& event);
    void onPropertySelected(wxPropertyGridEvent& event);
    void onPropGridCommand(wxCommandEvent& event);
    /** Add Field on the property of the grid's selected row. */
    void addPropertyField();
    /** Selects the current field in the field tree again, once rebuilt. */
    void reselectField();

    Scenewright& _frame;
    SceneDocument& _document;
};
