/*
 * Lists a state set's modes, texture modes and uniforms as grid rows and turns a change of one
 * into an Edit. addRows() must run first: it fills _roles, which maps a row to what it stands for,
 * and owns() and edit() look changed rows up there. edit() leaves the state set as it is; it reads
 * the grid and packs the work into a closure that holds its own references and copied values. An
 * Edit without `change` has nothing to run, though it may ask for a relisting or carry a problem
 * for the user.
 */
#include "inspector/StateSetRows.h"

#include "desktop/Utf8Text.h"
#include "valueprops/GLModeNames.h"
#include "valueprops/UniformValueRows.h"
#include "valueprops/wxOsgModeValuePropertyClass.h"
#include "valueprops/wxOsgParentPropertyClass.h"

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>
#include <wx/tokenzr.h>

#include <algorithm>
#include <vector>

using osg::StateAttribute;
using valueprops::GLModeName;

namespace {

// Typed as GLModeValue so that both sides of the conditional in modeEdit() have one type.
const StateAttribute::GLModeValue inherit = StateAttribute::INHERIT;

/** The modes a state set holds for one unit (-1: the plain modes). */
osg::StateSet::ModeList modesOf(const osg::StateSet& stateSet, int unit)
{
    if (unit < 0)
        return stateSet.getModeList();
    // unitCount() also counts units that have just an attribute, so a unit may lie past the end of
    // this list: with two mode lists, unit 2 gives an empty one.
    const osg::StateSet::TextureModeList& units = stateSet.getTextureModeList();
    return static_cast<unsigned int>(unit) < units.size() ? units[static_cast<size_t>(unit)]
                                                          : osg::StateSet::ModeList();
}

/** An enumeration row of mode names, starting with an empty choice. */
wxPGProperty* modeChoiceRow(const wxString& label, const wxString& scope,
                            const std::vector<StateAttribute::GLMode>& modes)
{
    wxArrayString names;
    wxArrayInt values;
    // The empty choice has the value -1, which modeEdit() takes as nothing chosen. It is also the
    // initial selection.
    names.Add(wxString());
    values.Add(-1);
    for (StateAttribute::GLMode mode : modes)
    {
        names.Add(valueprops::glModeName(mode));
        values.Add(static_cast<int>(mode));
    }
    return new wxEnumProperty(label, scope + label, names, values, -1);
}

// Accepts ASCII letters, digits and underscores, with no digit in front: "tint2" passes, "2tint"
// and "a.b" do not. The ASCII test is needed because wxIsalnum() can accept accented letters too.
bool isIdentifier(const wxString& name)
{
    if (name.empty() || wxIsdigit(name[0]))
        return false;
    for (wxUniChar c : name)
        if (!(c.IsAscii() && (wxIsalnum(c) || c == '_')))
            return false;
    return true;
}

} // namespace

StateSetRows::StateSetRows(osg::StateSet* stateSet)
    : _stateSet(stateSet)
{
}

// The longer list decides: one unit with modes and three with attributes give 3, and two empty
// lists give 1, so that a first texture mode can be added.
unsigned int StateSetRows::unitCount() const
{
    size_t units = std::max(_stateSet->getTextureModeList().size(), _stateSet->getTextureAttributeList().size());
    return static_cast<unsigned int>(std::max<size_t>(units, 1));
}

void StateSetRows::addRows(wxPropertyGridInterface& grid, wxPGProperty* parent)
{
    // Roles of an earlier listing are keyed by rows that may be gone, and a new row could get the
    // address of an old one.
    _roles.clear();
    addModeRows(grid, grid.AppendIn(parent, new wxPropertyCategory("Modes", "Modes")), -1);
    for (unsigned int unit = 0; unit < unitCount(); ++unit)
    {
        wxString label = wxString::Format("Texture unit %u modes", unit);
        addModeRows(grid, grid.AppendIn(parent, new wxPropertyCategory(label, label)), static_cast<int>(unit));
    }
    addUniformRows(grid, grid.AppendIn(parent, new wxPropertyCategory("Uniforms", "Uniforms")));
}

// Adds one row per mode held, then the two choice rows. `present` collects what can be removed and
// `absent` what can be added, so no mode is offered in both.
void StateSetRows::addModeRows(wxPropertyGridInterface& grid, wxPGProperty* parent, int unit)
{
    // row names are the grid's keys, one grid-wide: scoped by their group
    const wxString scope = parent->GetName() + ".";
    const osg::StateSet::ModeList modes = modesOf(*_stateSet, unit);
    std::vector<StateAttribute::GLMode> present, absent;
    for (const auto& entry : modes)
    {
        const wxString name = valueprops::glModeName(entry.first);
        wxPGProperty* row = grid.AppendIn(parent, new wxOsgModeValuePropertyClass(name, scope + name, entry.second));
        grid.SetPropertyHelpString(row, wxString::Format("%s (0x%04X): ON or OFF, OVERRIDE, PROTECTED; INHERIT takes "
                                                         "the mode out of the state set",
                                                         name, static_cast<unsigned int>(entry.first)));
        RowRole role{MODE, unit, entry.first, nullptr, -1};
        _roles[row] = role;
        present.push_back(entry.first);
    }
    // A texture mode is offered only under a unit and any other only under the plain modes: for
    // unit 0, an entry with `texture` false compares false == true and is skipped.
    for (const GLModeName& known : valueprops::knownGLModes())
        if (known.texture == (unit >= 0) && modes.find(known.mode) == modes.end())
            absent.push_back(known.mode);

    wxPGProperty* add = grid.AppendIn(parent, modeChoiceRow("Add mode", scope, absent));
    grid.SetPropertyHelpString(add, "A GL mode the state set does not switch yet, added as ON");
    // The unit is kept so that modeEdit() can choose between setMode() and setTextureMode().
    _roles[add] = RowRole{ADD_MODE, unit, 0, nullptr, -1};
    wxPGProperty* remove = grid.AppendIn(parent, modeChoiceRow("Remove mode", scope, present));
    grid.SetPropertyHelpString(remove, "A GL mode to take out of the state set: it inherits the value above");
    _roles[remove] = RowRole{REMOVE_MODE, unit, 0, nullptr, -1};
}

void StateSetRows::addUniformRows(wxPropertyGridInterface& grid, wxPGProperty* parent)
{
    const wxString scope = parent->GetName() + ".";
    wxArrayString names;
    wxArrayInt values;
    names.Add(wxString());
    values.Add(-1);
    const osg::StateSet::UniformList uniforms = _stateSet->getUniformList();
    for (const auto& entry : uniforms)
    {
        osg::Uniform* uniform = entry.second.first.get();
        if (!uniform)
            continue;
        const wxString name = fromStd(entry.first);
        const wxString help = wxString::Format("Name: %s\nType: %s", name, valueprops::uniformTypeName(*uniform));
        names.Add(name);
        // Numbers the uniforms from 0: `values` starts with the -1 of the empty choice, so the
        // first uniform gets 1 - 1 = 0. Its label is at position 1, and edit() relies on that
        // shift.
        values.Add(static_cast<int>(values.size()) - 1);
        if (uniform->getNumElements() == 1)
        {
            wxPGProperty* made = valueprops::makeUniformRow(name, *uniform, 0);
            // Set before the append, when the grid registers the name; unscoped, a uniform could
            // share its name with another property's row.
            made->SetName(scope + name);
            wxPGProperty* row = grid.AppendIn(parent, made);
            grid.SetPropertyHelpString(row, help);
            _roles[row] = RowRole{UNIFORM, -1, 0, uniform, 0};
            continue;
        }
        wxPGProperty* array = grid.AppendIn(parent, new wxOsgParentPropertyClass(name, scope + name));
        grid.SetPropertyHelpString(array, help + wxString::Format("[%u]", uniform->getNumElements()));
        // Element -1 marks the row of the whole array, whose edit covers all its items.
        _roles[array] = RowRole{UNIFORM, -1, 0, uniform, -1};
        for (unsigned int i = 0; i < uniform->getNumElements(); ++i)
        {
            const wxString label = wxString::Format("%s[%u]", name, i);
            // Needs no scope of its own: the grid prefixes the name of a parent that is not a
            // category.
            wxPGProperty* item = grid.AppendIn(array, valueprops::makeUniformRow(label, *uniform, i));
            grid.SetPropertyHelpString(item, help);
            _roles[item] = RowRole{UNIFORM, -1, 0, uniform, static_cast<int>(i)};
        }
    }
    wxPGProperty* add = grid.AppendIn(parent, new wxStringProperty("Add uniform", scope + "Add uniform", wxString()));
    grid.SetPropertyHelpString(add, "A GLSL declaration: a type and a name, with [count] for an array "
                                    "(vec3 tint, float weights[4], sampler2D map)");
    _roles[add] = RowRole{ADD_UNIFORM, -1, 0, nullptr, -1};
    wxPGProperty* remove = grid.AppendIn(parent, new wxEnumProperty("Remove uniform", scope + "Remove uniform", names, values, -1));
    grid.SetPropertyHelpString(remove, "A uniform to take out of the state set");
    _roles[remove] = RowRole{REMOVE_UNIFORM, -1, 0, nullptr, -1};
}

// Climbs to the nearest row with a role. A component of an item in a uniform array therefore gives
// the item's row, not the array's, and a row outside this listing gives null.
wxPGProperty* StateSetRows::rowOf(wxPGProperty* row) const
{
    // a check box of a mode's flags, a component of a vector: their row's
    for (; row; row = row->GetParent())
        if (_roles.count(row))
            return row;
    return nullptr;
}

bool StateSetRows::owns(wxPGProperty* row) const
{
    return rowOf(row) != nullptr;
}

StateSetRows::Edit StateSetRows::edit(wxPGProperty* changed) const
{
    wxPGProperty* row = rowOf(changed);
    if (!row)
        return Edit();
    const RowRole& role = _roles.at(row);
    switch (role.role)
    {
    case MODE:
    case ADD_MODE:
    case REMOVE_MODE:
        return modeEdit(row, role);
    case UNIFORM:
        return uniformEdit(row, role);
    case ADD_UNIFORM:
        return addUniformEdit(row);
    case REMOVE_UNIFORM:
    {
        Edit edit;
        // Set before the early return, so picking the empty choice asks for a relisting as well.
        edit.relist = true;
        const long choice = row->GetValue().GetLong();
        if (choice < 0)
            return edit;
        // The value counts uniforms from 0 and the labels start with the empty one: choice 0 is
        // label 1.
        const std::string name = toStd(row->GetChoices().GetLabel(static_cast<unsigned int>(choice + 1)));
        osg::ref_ptr<osg::StateSet> stateSet = _stateSet;
        edit.name = "Remove Uniform";
        edit.owner = stateSet;
        // Looks the name up again when it runs, as the uniform may have gone by then; false tells
        // that nothing was changed.
        edit.change = [stateSet, name]() {
            if (!stateSet->getUniform(name))
                return false;
            stateSet->removeUniform(name);
            return true;
        };
        return edit;
    }
    }
    return Edit();
}

// Setting, adding and removing a mode end in the same call and differ only in the mode and value
// passed.
StateSetRows::Edit StateSetRows::modeEdit(wxPGProperty* row, const RowRole& role) const
{
    Edit edit;
    osg::ref_ptr<osg::StateSet> stateSet = _stateSet;
    const int unit = role.unit;
    StateAttribute::GLMode mode = role.mode;
    StateAttribute::GLModeValue value = StateAttribute::ON;
    if (role.role == MODE)
    {
        value = static_cast<StateAttribute::GLModeValue>(row->GetValue().GetLong());
        edit.name = "Set Mode";
        // OSG keeps no inherited mode: INHERIT takes it out of the list
        edit.relist = (value & inherit) != 0;
    }
    else
    {
        // Here the choice's value is the GL mode itself, not a position as in the uniforms' list.
        const long choice = row->GetValue().GetLong();
        edit.relist = true;
        if (choice < 0)
            return edit;
        mode = static_cast<StateAttribute::GLMode>(choice);
        // Removal is setting INHERIT, which makes OSG drop the mode from its list.
        value = role.role == ADD_MODE ? static_cast<StateAttribute::GLModeValue>(StateAttribute::ON) : inherit;
        edit.name = role.role == ADD_MODE ? "Add Mode" : "Remove Mode";
    }
    edit.owner = stateSet;
    // Captures plain values, not the row, which a relisting may delete before the change runs.
    edit.change = [stateSet, unit, mode, value]() {
        if (unit < 0)
            stateSet->setMode(mode, value);
        else
            stateSet->setTextureMode(static_cast<unsigned int>(unit), mode, value);
        return true;
    };
    return edit;
}

// Reads the components shown in the rows and packs them into a change of the uniform, whose owner
// is the uniform itself, not the state set.
StateSetRows::Edit StateSetRows::uniformEdit(wxPGProperty* row, const RowRole& role) const
{
    Edit edit;
    osg::ref_ptr<osg::Uniform> uniform = role.uniform;
    // an array's row stands for every item; an item for itself
    std::vector<std::pair<unsigned int, wxPGProperty*>> items;
    if (role.element >= 0)
        items.emplace_back(static_cast<unsigned int>(role.element), row);
    else
        for (unsigned int i = 0; i < row->GetChildCount(); ++i)
            items.emplace_back(i, row->Item(i));
    // All items are read before `change` is set, so one that cannot be read refuses the whole edit
    // and leaves no array half written.
    std::vector<std::pair<unsigned int, std::vector<double>>> values;
    for (const auto& item : items)
    {
        std::vector<double> components;
        if (!valueprops::uniformRowComponents(item.second->GetValue(), *uniform, &components, &edit.problem))
        {
            edit.relist = true;
            return edit;
        }
        values.emplace_back(item.first, components);
    }
    edit.name = "Set Uniform";
    edit.owner = uniform;
    edit.change = [uniform, values]() {
        bool changed = false;
        // Writes only elements that differ: when one item of four was edited through the array's
        // row, one is set. If none differs, false reports that nothing changed.
        for (const auto& value : values)
            if (valueprops::uniformComponents(*uniform, value.first) != value.second)
            {
                valueprops::setUniformComponents(*uniform, value.first, value.second);
                changed = true;
            }
        return changed;
    };
    return edit;
}

// Reads a declaration such as "float weights[4]" into type float, name "weights" and count 4. A
// malformed part ends as an undefined type, a zero count or a name that is no identifier, so a
// single test below rejects them together.
StateSetRows::Edit StateSetRows::addUniformEdit(wxPGProperty* row) const
{
    Edit edit;
    edit.relist = true;
    wxString text = row->GetValueAsString();
    text.Trim(true).Trim(false);
    if (text.empty())
        return edit;
    // Runs of blanks count as one separator. "float weights [4]" makes three words and is refused,
    // so the count must touch the name.
    wxArrayString words = wxStringTokenize(text, " \t", wxTOKEN_STRTOK);
    osg::Uniform::Type type = words.size() == 2 ? valueprops::uniformTypeOf(words[0]) : osg::Uniform::UNDEFINED;
    wxString name = words.size() == 2 ? words[1] : wxString();
    unsigned long count = 1;
    if (name.EndsWith("]") && name.Find('[') != wxNOT_FOUND)
    {
        // Takes the last bracket pair: "a[2][3]" leaves the name "a[2]", which isIdentifier() then
        // refuses.
        wxString size = name.AfterLast('[').BeforeLast(']');
        name = name.BeforeLast('[');
        // Zero marks a bad count; 1 to 4096 are accepted, which also keeps the cast to int below
        // in range.
        if (!size.ToULong(&count) || count == 0 || count > 4096)
            count = 0;
    }
    if (type == osg::Uniform::UNDEFINED || count == 0 || !isIdentifier(name))
    {
        edit.problem = wxString::Format("\"%s\" is not a uniform's declaration: a GLSL type and a name, with [count] "
                                        "for an array, are wanted (vec3 tint, float weights[4]).",
                                        text);
        return edit;
    }
    // Refused because addUniform() would replace the uniform held under that name.
    if (_stateSet->getUniform(toStd(name)))
    {
        edit.problem = wxString::Format("The state set holds a uniform named \"%s\" already.", name);
        return edit;
    }
    osg::ref_ptr<osg::StateSet> stateSet = _stateSet;
    // Made here and not in the closure, so running the change again adds the same object.
    osg::ref_ptr<osg::Uniform> uniform = new osg::Uniform(type, toStd(name), static_cast<int>(count));
    edit.name = "Add Uniform";
    edit.owner = stateSet;
    edit.change = [stateSet, uniform]() {
        stateSet->addUniform(uniform.get());
        return true;
    };
    return edit;
}
