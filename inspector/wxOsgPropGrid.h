#pragma once

#include "inspector/PropertyChange.h"
#include "inspector/PropertyRecord.h"
#include "inspector/StateSetRows.h"

#include <osg/Referenced>
#include <osg/observer_ptr>
#include <osg/ref_ptr>

#include <wx/propgrid/manager.h>

#include <functional>
#include <map>
#include <memory>
#include <vector>

class wxCheckBox;
class wxComboBox;

namespace osgIntrospection {
class PropertyInfo;
class Type;
class Value;
} // namespace osgIntrospection

/** Sent after the inspector shows another object on its own (Previous, Next,
 *  Reload, following a pointer): client data = the object now shown. */
wxDECLARE_EVENT(wxEVT_PROPGRID_OBJECT_CHANGED, wxCommandEvent);
/** Sent for a tool of the inspector's tool bar it does not handle itself:
 *  extra long = the tool's id. */
wxDECLARE_EVENT(wxEVT_PROPGRID_COMMAND, wxCommandEvent);

/** The property inspector: every reflected property of one object, grouped by
 *  its type, its direct bases and osg::Object, with a history to browse back
 *  and forth and the override value of a state attribute. */
class wxOsgPropGrid : public wxPropertyGridManager
{
public:
    enum ToolId
    {
        TOOL_PREVIOUS = 1,
        TOOL_NEXT = 2,
        TOOL_RELOAD = 3,
        TOOL_OVERRIDE_ON = 4,
        TOOL_OVERRIDE_COMBO = 5
    };

    wxOsgPropGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size, long style,
                  const wxString& name);
    ~wxOsgPropGrid() override;

    /** Shows `object`: `force` lists it again even when already shown,
     *  `noHistory` leaves the history alone, `noEvent` sends no
     *  object-changed event. */
    void setObject(osg::Referenced* object, bool force, bool noHistory, bool noEvent);
    osg::Referenced* getCurrentObject() const { return _object.get(); }

    /** Empties the history; the shown object stays. */
    void clearHistory();

    /** The record of the selected row, or null. */
    const PropertyRecord* getSelectedRecord() const;
    const std::vector<PropertyRecord>& getRecords() const { return _records; }

    /** The history, oldest first; entries of destroyed objects read null. */
    std::vector<osg::Referenced*> getHistory() const;
    unsigned int getHistoryIndex() const { return _historyIndex; }

    wxCheckBox* getOverrideOnBox() const { return _overrideOn; }
    wxComboBox* getOverrideCombo() const { return _overrideCombo; }

    /** One category with the rows of the properties `type` declares. */
    void addTypeCategory(const osgIntrospection::Type& type, osg::Referenced* object);
    /** The rows of one property of `instance`; returns its main row. */
    wxPGProperty* addProperty(const osgIntrospection::PropertyInfo& info, const osgIntrospection::Value& instance,
                              wxPGProperty* parent);
    /** One row for one value, chosen by the type's qualified name. */
    wxPGProperty* createProperty(wxPGProperty* parent, const osgIntrospection::Type& type, const wxString& label,
                                 const osgIntrospection::Value& value, const osgIntrospection::PropertyInfo* info);

    /** Told after each edit the user made in the grid: the values one edited
     *  row stored (a container row stores each of its items), named after
     *  the row's property. */
    typedef std::function<void(const wxString& name, const std::vector<PropertyChange>& changes)> ChangeListener;
    void setChangeListener(ChangeListener listener) { _changeListener = std::move(listener); }

    /** Runs a change the grid makes to what an object holds (the override
     *  value of a state attribute changes its state set): `owner` is the
     *  object whose contents `change` alters, `object` the one shown. The
     *  listener carries the change out, so that it can be taken back. */
    typedef std::function<void(const wxString& name, osg::Referenced* owner, osg::Referenced* object,
                               const std::function<bool()>& change)>
        ContentsListener;
    void setContentsListener(ContentsListener listener) { _contentsListener = std::move(listener); }

    /** Stores one row's value into the shown object. */
    void writeBack(wxPGProperty* row, const wxVariant& value);
    void applyRecord(const PropertyRecord& record, const osgIntrospection::Value& value);

private:
    void createToolBar();
    wxPGProperty* appendRow(wxPGProperty* parent, wxPGProperty* row);
    wxPGProperty* appendText(wxPGProperty* parent, const wxString& label, const wxString& text);
    void followPointer(wxPGProperty* row);
    void showObjectProperties(osg::Referenced* object);
    /** A picture of the image an image or a texture shows, above its rows. */
    void addPictureRow(osg::Referenced* object);
    void recordInHistory(osg::Referenced* object);
    void updateHistoryTools();
    void sendObjectChanged();
    void step(int direction);
    void updateOverrideControls();

    void onToolCommand(wxCommandEvent& event);
    void onOverrideValueChanged(wxCommandEvent& event);
    void onPropertyChanged(wxPropertyGridEvent& event);
    /** A change of a row of the shown state set's modes or uniforms. */
    void stateSetRowChanged(wxPGProperty* row);

    std::vector<PropertyRecord> _records;
    osg::ref_ptr<osg::Referenced> _object;
    std::vector<osg::observer_ptr<osg::Referenced>> _history;
    unsigned int _historyIndex = 0;
    wxCheckBox* _overrideOn = nullptr;
    wxComboBox* _overrideCombo = nullptr;
    /** The category rows go into while a type is listed. */
    wxPGProperty* _category = nullptr;
    /** Rows under a standard-library container: shown, never written. */
    int _containerDepth = 0;
    /** The objects pointer rows lead to; raw data pointers have none. */
    std::map<wxPGProperty*, osg::observer_ptr<osg::Referenced>> _pointerTargets;
    /** The rows of the shown state set's modes and uniforms. */
    std::unique_ptr<StateSetRows> _stateSetRows;
    ChangeListener _changeListener;
    ContentsListener _contentsListener;
    /** What the edit being written back has stored so far. */
    std::vector<PropertyChange> _pending;
};
