/*
 * Shows one scene object as rows of reflected properties, under a tool bar that browses the
 * history, reloads, and edits the override value of a state attribute. setObject and step both end
 * in showObjectProperties, which rebuilds the page, the tables keyed by its rows and the override
 * controls together. The shown object is held by a counted reference, while the history merely
 * observes, so a visited object may be gone when step reaches it. Override edits go to the
 * attribute's first parent state set, through the contents listener when one is set.
 */
#include "inspector/wxOsgPropGrid.h"
#include "inspector/ImageThumbnailProperty.h"

#include <osg/Image>
#include <osg/Texture>

#include <osg/Notify>
#include <osg/Object>
#include <osg/StateAttribute>
#include <osg/StateSet>

#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/dcmemory.h>
#include <wx/toolbar.h>

using osgIntrospection::Reflection;
using osgIntrospection::Type;

wxDEFINE_EVENT(wxEVT_PROPGRID_OBJECT_CHANGED, wxCommandEvent);
wxDEFINE_EVENT(wxEVT_PROPGRID_COMMAND, wxCommandEvent);

namespace {

const int toolImageSize = 15;

// Bounds both the search for a texture attribute and the writing of its override value, so the two
// must share it: units 0 to 7 are looked at.
const unsigned int maxTextureUnits = 8;

// Draws on a magenta ground that then becomes the transparent part, so a draw function must not
// use that magenta for its own shapes.
wxBitmap toolBitmap(void (*draw)(wxDC&))
{
    wxBitmap bitmap(toolImageSize, toolImageSize, 24);
    {
        // The inner block ends the memory DC before the mask is made: a bitmap still selected into
        // a DC must not be read or changed elsewhere.
        wxMemoryDC dc(bitmap);
        dc.SetBackground(wxBrush(wxColour(255, 0, 255)));
        dc.Clear();
        dc.SetPen(wxPen(wxColour(0, 0, 128)));
        dc.SetBrush(wxBrush(wxColour(0, 0, 128)));
        draw(dc);
    }
    bitmap.SetMask(new wxMask(bitmap, wxColour(255, 0, 255)));
    return bitmap;
}

void drawLeftArrow(wxDC& dc)
{
    wxPoint arrow[] = {wxPoint(2, 7), wxPoint(8, 1), wxPoint(8, 4), wxPoint(13, 4), wxPoint(13, 10),
                       wxPoint(8, 10), wxPoint(8, 13)};
    dc.DrawPolygon(7, arrow);
}

void drawRightArrow(wxDC& dc)
{
    wxPoint arrow[] = {wxPoint(12, 7), wxPoint(6, 1), wxPoint(6, 4), wxPoint(1, 4), wxPoint(1, 10),
                       wxPoint(6, 10), wxPoint(6, 13)};
    dc.DrawPolygon(7, arrow);
}

void drawReload(wxDC& dc)
{
    // Without the transparent brush each arc would be filled as a pie slice. The two half circles
    // around (7, 7), radius 5, make the ring; the solid brush set afterwards is for the arrow
    // head.
    dc.SetBrush(*wxTRANSPARENT_BRUSH);
    dc.SetPen(wxPen(wxColour(0, 128, 0), 2));
    dc.DrawArc(12, 7, 2, 7, 7, 7);
    dc.DrawArc(2, 7, 12, 7, 7, 7);
    dc.SetPen(wxPen(wxColour(0, 128, 0)));
    dc.SetBrush(wxBrush(wxColour(0, 128, 0)));
    wxPoint head[] = {wxPoint(10, 5), wxPoint(14, 5), wxPoint(12, 8)};
    dc.DrawPolygon(3, head);
}

/** The override value the On box and the combo stand for. */
int overrideValue(bool on, const wxString& choice)
{
    // The result is a bit mask: with ON = 1 and OVERRIDE = 2, a ticked box and "OVERRIDE" give 3.
    // The strings compared here must match the combo's choices in createToolBar.
    int value = on ? osg::StateAttribute::ON : 0;
    if (choice == "OVERRIDE")
        value |= osg::StateAttribute::OVERRIDE;
    else if (choice == "PROTECTED")
        value |= osg::StateAttribute::PROTECTED;
    else if (choice == "INHERIT")
        value |= osg::StateAttribute::INHERIT;
    return value;
}

/** The GL modes an attribute switches. */
class ModeList : public osg::StateAttribute::ModeUsage
{
public:
    void usesMode(osg::StateAttribute::GLMode mode) override { modes.push_back(mode); }
    void usesTextureMode(osg::StateAttribute::GLMode mode) override { textureModes.push_back(mode); }

    std::vector<osg::StateAttribute::GLMode> modes, textureModes;
};

/** Where `attribute` sits in its first parent state set: the texture unit
 *  that holds it (the highest when several do) or -1 for a plain attribute,
 *  and its override value. OSG keeps only OVERRIDE and PROTECTED with an
 *  attribute; whether it is on (or inherited) is the value of its GL modes,
 *  which is folded in. */
struct AttributeEntry
{
    osg::StateSet* stateSet = nullptr;
    int unit = -1;
    unsigned int value = 0;
    bool found = false;
};

AttributeEntry findEntry(osg::StateAttribute* attribute)
{
    AttributeEntry entry;
    if (attribute->getNumParents() == 0)
        return entry;
    entry.stateSet = attribute->getParent(0);
    // getModeUsage calls back into the list once for each mode the attribute uses, which sorts
    // them into plain and texture modes.
    ModeList modes;
    attribute->getModeUsage(modes);
    if (attribute->isTextureAttribute())
    {
        for (unsigned int unit = 0; unit < maxTextureUnits; ++unit)
        {
            const osg::StateSet::RefAttributePair* pair =
                entry.stateSet->getTextureAttributePair(unit, attribute->getType());
            // The lookup goes by type and may return another attribute of the same type, so the
            // entry counts only if it holds this very object.
            if (pair && pair->first.get() == attribute)
            {
                entry.unit = static_cast<int>(unit);
                entry.value = pair->second;
                // Stored flags and mode value are joined: a pair holding OVERRIDE (2) whose first
                // mode is ON (1) gives 3. An attribute that names no texture mode keeps the stored
                // flags alone.
                if (!modes.textureModes.empty())
                    entry.value |= entry.stateSet->getTextureMode(unit, modes.textureModes.front());
                entry.found = true;
            }
        }
    }
    else
    {
        // Type alone is not enough here: attributes such as lights share one type and are told
        // apart by their member number.
        const osg::StateSet::RefAttributePair* pair =
            entry.stateSet->getAttributePair(attribute->getType(), attribute->getMember());
        if (pair && pair->first.get() == attribute)
        {
            entry.value = pair->second;
            if (!modes.modes.empty())
                entry.value |= entry.stateSet->getMode(modes.modes.front());
            entry.found = true;
        }
    }
    return entry;
}

} // namespace

wxOsgPropGrid::wxOsgPropGrid(wxWindow* parent, wxWindowID id, const wxPoint& position, const wxSize& size,
                             long style, const wxString& name)
    : wxPropertyGridManager(parent, id, position, size, style & ~wxPG_DESCRIPTION, name)
{
    // GTK draws every window into a buffer of its own already: a second
    // one of the grid's whole size (some 1.5 MB with its cairo surface)
    // would only be copied into it
    SetExtraStyle(wxPG_EX_MODE_BUTTONS | wxPG_EX_NATIVE_DOUBLE_BUFFERING);
    // Editors beyond the built-in basic set must be registered before a row can ask for one.
    wxPropertyGrid::RegisterAdditionalEditors();
    // The one page of the manager; showObjectProperties and addPictureRow reach it as GetPage(0),
    // so it must exist before any object is shown.
    AddPage("Properties");
    SelectPage(0);
    GetGrid()->SetVerticalSpacing(2);
    createToolBar();
    // the description box comes last, once the grid has a size: laid out
    // before, it is laid out 6 pixels short of nothing, which GTK rejects
    // with a critical message at every start
    if (style & wxPG_DESCRIPTION)
        SetWindowStyleFlag(GetWindowStyleFlag() | wxPG_DESCRIPTION);
    _historyIndex = 0;
    Bind(wxEVT_PG_CHANGED, &wxOsgPropGrid::onPropertyChanged, this);
}

wxOsgPropGrid::~wxOsgPropGrid() = default;

void wxOsgPropGrid::createToolBar()
{
    wxToolBar* toolBar = GetToolBar();
    if (!toolBar)
        return;
    // no button for the one page: only the two mode buttons stay
    while (toolBar->GetToolsCount() > 3)
        toolBar->DeleteToolByPos(3);

    toolBar->AddTool(TOOL_PREVIOUS, wxEmptyString, toolBitmap(drawLeftArrow), "Previous");
    toolBar->AddTool(TOOL_NEXT, wxEmptyString, toolBitmap(drawRightArrow), "Next");
    toolBar->AddTool(TOOL_RELOAD, wxEmptyString, toolBitmap(drawReload), "Reload");
    toolBar->AddSeparator();

    wxFont small = toolBar->GetFont();
    small.SetPointSize(8);
    _overrideOn = new wxCheckBox(toolBar, TOOL_OVERRIDE_ON, "On");
    _overrideOn->SetFont(small);
    _overrideOn->Disable();
    toolBar->AddControl(_overrideOn);
    // The order is fixed: updateOverrideControls selects by index (1 OVERRIDE, 2 PROTECTED, 3
    // INHERIT) and overrideValue compares the text.
    const wxString choices[] = {"", "OVERRIDE", "PROTECTED", "INHERIT"};
    _overrideCombo = new wxComboBox(toolBar, TOOL_OVERRIDE_COMBO, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    4, choices, wxCB_READONLY);
    _overrideCombo->SetFont(small);
    _overrideCombo->Disable();
    toolBar->AddControl(_overrideCombo);
    // Realize comes after the last tool is added, since it lays out what was added until then.
    // Both history buttons start disabled because the history is empty.
    toolBar->Realize();
    toolBar->EnableTool(TOOL_PREVIOUS, false);
    toolBar->EnableTool(TOOL_NEXT, false);

    // bound on the tool bar itself, after the grid's own handler, so that our
    // tools are seen first and the mode buttons pass on to the grid
    toolBar->Bind(wxEVT_TOOL, &wxOsgPropGrid::onToolCommand, this);
    _overrideOn->Bind(wxEVT_CHECKBOX, &wxOsgPropGrid::onOverrideValueChanged, this);
    _overrideCombo->Bind(wxEVT_COMBOBOX, &wxOsgPropGrid::onOverrideValueChanged, this);
}

// Compares with the object still shown, so _object must not change before showObjectProperties. A
// forced call for the same object lists it again and sends the event but adds no history entry; a
// null object empties the page and is not recorded either.
void wxOsgPropGrid::setObject(osg::Referenced* object, bool force, bool noHistory, bool noEvent)
{
    if (object == _object.get() && !force)
        return;
    if (object != _object.get())
    {
        if (!noHistory && object)
            recordInHistory(object);
        // Done even with noHistory, so that the buttons match the index whichever way the object
        // came.
        updateHistoryTools();
    }
    showObjectProperties(object);
    if (!noEvent)
        sendObjectChanged();
}

// Showing something new after going back drops the entries ahead: with A, B, C and the index at A,
// recording D leaves A, D and index 1. The new entry is the last one, and the index points to it.
void wxOsgPropGrid::recordInHistory(osg::Referenced* object)
{
    if (!_history.empty() && _historyIndex + 1 < _history.size())
        _history.erase(_history.begin() + _historyIndex + 1, _history.end());
    _history.push_back(object);
    _historyIndex = static_cast<unsigned int>(_history.size() - 1);
}

void wxOsgPropGrid::updateHistoryTools()
{
    if (wxToolBar* toolBar = GetToolBar())
    {
        toolBar->EnableTool(TOOL_PREVIOUS, _historyIndex > 0);
        // The empty check must come first: size() - 1 is unsigned and would wrap to a huge number
        // for an empty history.
        toolBar->EnableTool(TOOL_NEXT, !_history.empty() && _historyIndex < _history.size() - 1);
    }
}

void wxOsgPropGrid::clearHistory()
{
    _history.clear();
    _historyIndex = 0;
    updateHistoryTools();
}

std::vector<osg::Referenced*> wxOsgPropGrid::getHistory() const
{
    // The pointers are plain and keep nothing alive; a caller that holds on to one needs its own
    // reference.
    std::vector<osg::Referenced*> objects;
    for (const auto& entry : _history)
        objects.push_back(entry.get());
    return objects;
}

// Returns null for a selected row without a record of its own, such as a category. The result
// points into _records and is valid only until the rows are listed again.
const PropertyRecord* wxOsgPropGrid::getSelectedRecord() const
{
    wxPGProperty* selected = GetSelection();
    if (!selected)
        return nullptr;
    for (const PropertyRecord& record : _records)
        if (record.id == selected)
            return &record;
    return nullptr;
}

void wxOsgPropGrid::sendObjectChanged()
{
    wxCommandEvent event(wxEVT_PROPGRID_OBJECT_CHANGED, GetId());
    event.SetEventObject(this);
    event.SetClientData(_object.get());
    // Handlers run before this returns. The client data is a plain pointer, so a handler that
    // keeps the object must take a reference.
    GetEventHandler()->ProcessEvent(event);
}

void wxOsgPropGrid::showObjectProperties(osg::Referenced* object)
{
    // Frozen until the end so that the grid is not redrawn for each row; each path must reach
    // Thaw.
    GetGrid()->Freeze();
    GetPage(0)->Clear();
    // These tables refer to rows that Clear has just destroyed, so they are emptied with it before
    // new rows go in.
    _records.clear();
    _pointerTargets.clear();
    _stateSetRows.reset();
    _category = nullptr;
    _object = object;
    if (object)
    {
        // Introspection reports trouble by throwing. Caught here, it leaves the rows listed so far
        // in place and still lets the controls be updated and the grid thawed.
        try
        {
            addPictureRow(object);
            const Type& type = Reflection::getObjectType(object);
            if (type.isDefined())
            {
                addTypeCategory(type, object);
                bool objectListed = false;
                // Just the direct bases get a category. A class whose one direct base is osg::Node
                // would thus miss osg::Object, so the flag tells whether that category must be
                // added after the loop.
                for (int i = 0; i < type.getNumBaseTypes(); ++i)
                {
                    const Type& base = type.getBaseType(i);
                    addTypeCategory(base, object);
                    objectListed = objectListed || base.getQualifiedName() == "osg::Object";
                }
                if (dynamic_cast<osg::Object*>(object) && !objectListed)
                    addTypeCategory(Reflection::getType("osg::Object"), object);
            }
        }
        catch (const std::exception& error)
        {
            OSG_WARN << "Scenewright: cannot list the properties: " << error.what() << std::endl;
        }
    }
    updateOverrideControls();
    GetGrid()->Thaw();
}

void wxOsgPropGrid::addPictureRow(osg::Referenced* object)
{
    const osg::Image* image = dynamic_cast<osg::Image*>(object);
    const osg::Texture* texture = dynamic_cast<osg::Texture*>(object);
    if (!image && !texture)
        return;
    // A texture shows its first image. Without one the row is still added, with a null image.
    if (texture)
        image = texture->getNumImages() > 0 ? texture->getImage(0) : nullptr;
    GetPage(0)->Append(new wxPropertyCategory("Picture", "Picture"));
    GetPage(0)->Append(new ImageThumbnailProperty("Image", "Picture.Image", image));
}

void wxOsgPropGrid::step(int direction)
{
    // Signed, because the index may run to -1 when stepping back from the first entry.
    long index = static_cast<long>(_historyIndex);
    long size = static_cast<long>(_history.size());
    long next = index + direction;
    // Entries of destroyed objects are passed over: from index 2 with a dead entry at 1, a step of
    // -1 lands on 0. If no living entry lies that way, the index stays as it was.
    while (next >= 0 && next < size && !_history[static_cast<size_t>(next)].valid())
        next += direction;
    if (next < 0 || next >= size)
        return;
    _historyIndex = static_cast<unsigned int>(next);
    osg::ref_ptr<osg::Referenced> target;
    // Takes a counted reference, so the object stays alive while the page is rebuilt.
    _history[static_cast<size_t>(next)].lock(target);
    if (target.get() == _object.get())
        return;
    updateHistoryTools();
    // Called directly instead of through setObject, which would record the visit and cut off the
    // entries ahead.
    showObjectProperties(target.get());
    sendObjectChanged();
}

void wxOsgPropGrid::onToolCommand(wxCommandEvent& event)
{
    switch (event.GetId())
    {
    case TOOL_PREVIOUS:
        step(-1);
        break;
    case TOOL_NEXT:
        step(+1);
        break;
    case TOOL_RELOAD:
    {
        // Holds the object during the reload, as setObject takes a plain pointer. Being the object
        // already shown, it leaves the history untouched.
        osg::ref_ptr<osg::Referenced> current = _object;
        setObject(current.get(), true, false, false);
        break;
    }
    default:
        if (event.GetId() == m_categorizedModeToolId || event.GetId() == m_alphabeticModeToolId)
        {
            // Skip hands the event on to the grid's own handler, which switches between the
            // categorized and alphabetic modes.
            event.Skip();
            return;
        }
        wxCommandEvent command(wxEVT_PROPGRID_COMMAND, GetId());
        command.SetEventObject(this);
        command.SetExtraLong(event.GetId());
        GetEventHandler()->ProcessEvent(command);
        break;
    }
}

// Mirrors findEntry's result in the controls. An object that is no state attribute, or one not
// found in its first parent, leaves them cleared and disabled. Setting the values from code sends
// no checkbox or combo event, so this does not come back as an edit.
void wxOsgPropGrid::updateOverrideControls()
{
    osg::StateAttribute* attribute = dynamic_cast<osg::StateAttribute*>(_object.get());
    AttributeEntry entry = attribute ? findEntry(attribute) : AttributeEntry();
    if (!entry.found)
    {
        _overrideOn->SetValue(false);
        _overrideCombo->SetSelection(0);
        _overrideOn->Disable();
        _overrideCombo->Disable();
        return;
    }
    _overrideOn->SetValue((entry.value & osg::StateAttribute::ON) != 0);
    int choice = 0;
    // The combo shows one flag, so the first match wins: a value with both OVERRIDE and PROTECTED
    // shows as OVERRIDE.
    if (entry.value & osg::StateAttribute::OVERRIDE)
        choice = 1;
    else if (entry.value & osg::StateAttribute::PROTECTED)
        choice = 2;
    else if (entry.value & osg::StateAttribute::INHERIT)
        choice = 3;
    _overrideCombo->SetSelection(choice);
    _overrideOn->Enable();
    _overrideCombo->Enable();
}

void wxOsgPropGrid::onOverrideValueChanged(wxCommandEvent&)
{
    osg::ref_ptr<osg::StateAttribute> attribute = dynamic_cast<osg::StateAttribute*>(_object.get());
    if (!attribute.valid() || attribute->getNumParents() == 0)
        return;
    // The same parent findEntry reads; other state sets sharing the attribute are not changed.
    osg::ref_ptr<osg::StateSet> stateSet = attribute->getParent(0);
    int value = overrideValue(_overrideOn->GetValue(), _overrideCombo->GetValue());
    // Captures the locals by reference, so it has to run before this method returns.
    auto change = [&]() {
        if (attribute->isTextureAttribute())
        {
            // Each unit holding this attribute gets the value, not just the one findEntry
            // reported.
            for (unsigned int unit = 0; unit < maxTextureUnits; ++unit)
                if (stateSet->getTextureAttribute(unit, attribute->getType()) == attribute.get())
                    stateSet->setTextureAttribute(unit, attribute.get(), value);
        }
        else
            stateSet->setAttributeAndModes(attribute.get(), value);
        return true;
    };
    if (_contentsListener)
        _contentsListener("Set Override", stateSet.get(), attribute.get(), change);
    else
        change();
}

