// Turning one object into rows: the categories of its type, its direct bases
// and osg::Object, and a row per reflected property chosen by the qualified
// name of the property's type (the value kinds' table).
#include "inspector/wxOsgPropGrid.h"
#include "desktop/Utf8Text.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/ValueKindTable.h"

#include <osg/Notify>
#include <osg/Object>
#include <osg/StateSet>
#include <osgField/Manager.h>
#include <osgIntrospection/Exception.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

using osgIntrospection::PropertyInfo;
using osgIntrospection::Type;
using osgIntrospection::Value;
using osgIntrospection::variant_cast;

namespace {

// Background of a row whose property, array item or index has a field in osgField::Manager.
const wxColour fieldColour(255, 192, 192);

// With a start position of 0, rfind() can match only at the beginning, so the rest of the text is
// not searched.
bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

// Goes by the spelled type name, "<" included: "std::map<int, float>" matches, while a
// "std::multimap<" name does not and ends as a plain text row.
bool isStdContainer(const std::string& name)
{
    for (const char* prefix : {"std::pair<", "std::vector<", "std::deque<", "std::list<", "std::map<", "std::set<"})
        if (startsWith(name, prefix))
            return true;
    return false;
}

void reportError(const std::string& what, const std::exception& error)
{
    OSG_WARN << "Scenewright: " << what << ": " << error.what() << std::endl;
}

} // namespace

// A null parent means the current category, so addTypeCategory() must have set _category before
// rows are added this way. The grid owns the row once it is appended.
wxPGProperty* wxOsgPropGrid::appendRow(wxPGProperty* parent, wxPGProperty* row)
{
    wxPGProperty* added = parent ? AppendIn(parent, row) : AppendIn(_category, row);
    return added;
}

wxPGProperty* wxOsgPropGrid::appendText(wxPGProperty* parent, const wxString& label, const wxString& text)
{
    return appendRow(parent, new wxStringProperty(label, label, text));
}

// Opens a category for one type and makes it the place where parentless rows go. Only properties
// declared by the type itself are walked, so those of a base appear under that base's own
// category.
void wxOsgPropGrid::addTypeCategory(const Type& type, osg::Referenced* object)
{
    wxString label = type.isDefined() ? fromStd(type.getQualifiedName()) : wxString("[undefined type]");
    if (type.isDefined() && type.isAbstract())
        label += " [abstract]";
    if (type.isAtomic())
        label += " [atomic]";
    _category = Append(new wxPropertyCategory(label, fromStd(type.getQualifiedName())));
    // An undefined type keeps its category as a visible marker, but there are no properties to
    // read from it.
    if (!type.isDefined())
        return;
    Value instance(object);
    for (const PropertyInfo* info : type.getProperties())
        addProperty(*info, instance, nullptr);
}

// Adds the rows of one property of `instance` and returns the row standing for the whole property.
// `parent` is null for the object's own properties; createProperty() calls back with a container's
// row and the container's value as `instance`. The result is null when the type is undefined, when
// StateSetRows takes over, or when array items or enum entries went straight into a given parent.
wxPGProperty* wxOsgPropGrid::addProperty(const PropertyInfo& info, const Value& instance, wxPGProperty* parent)
{
    const Type& type = info.getPropertyType();
    if (!type.isDefined())
        return nullptr;
    // a state set's modes are keyed by any GL mode, which reflection cannot
    // list: its own rows show them, with the texture units' and the uniforms
    osg::StateSet* stateSet = dynamic_cast<osg::StateSet*>(_object.get());
    // The test on the declaring type leaves a "Mode" property declared by another class on the
    // ordinary path, and `!parent` does the same for one inside a container.
    if (stateSet && !parent && info.getName() == "Mode" &&
        info.getDeclaringType().getQualifiedName() == "osg::StateSet")
    {
        // Kept as a member because it holds the roles of the rows it adds, which are needed when
        // one of them is edited.
        _stateSetRows.reset(new StateSetRows(stateSet));
        _stateSetRows->addRows(*this, _category);
        return nullptr;
    }
    wxString label = fromStd(info.getName());
    wxPGProperty* result = nullptr;
    bool readOnly = false;

    try
    {
        if (!info.canGet())
        {
            result = appendText(nullptr, label, "-");
            readOnly = true;
        }
        else if (info.isSimple())
            result = createProperty(parent, type, label, info.getValue(instance), nullptr);
        else if (info.isArray())
        {
            // The new row becomes `parent`, so the items land beneath it, and also `result`, so
            // the end of the function records and describes it. With a parent given, no extra
            // level is made and `result` stays null.
            if (!parent)
                result = parent = appendRow(nullptr, new wxOsgParentPropertyWithButtonClass(label, label));
            for (int i = 0; i < info.getNumArrayItems(instance); ++i)
            {
                PropertyRecord record;
                record.info = &info;
                // The index ties the row to its item: a property "Value" with two items gives
                // "Value[0]" and "Value[1]", with the same info but arrayIndex 0 and 1.
                record.arrayIndex = i;
                record.id = createProperty(parent, type, label + wxString::Format("[%d]", i),
                                           info.getArrayItem(instance, i), nullptr);
                // an item fed by a field of its own (a switch's value for one child)
                if (record.id && osgField::Manager::instance()->hasProperty(_object.get(), info.getName(), i))
                    SetPropertyBackgroundColour(record.id, fieldColour);
                _records.push_back(record);
            }
        }
        else if (info.isIndexed() && info.getNumIndices() == 1)
        {
            if (!parent)
                result = parent = appendRow(nullptr, new wxOsgParentPropertyClass(label, label));
            // An enum is the one index type whose values can be listed, through its labels.
            const Type& index = info.getIndexParameters()[0]->getParameterType();
            if (index.isEnum())
            {
                Value object(instance);
                for (const auto& entry : index.getEnumLabels())
                {
                    PropertyRecord record;
                    record.info = &info;
                    // The key of the label map is the enum's number; kept in the record, it
                    // identifies the entry this row shows.
                    record.indices.push_back(Value(entry.first));
                    Value item = info.getIndexedValue(object, record.indices);
                    // Passing `info` lets createProperty() look for a field on this very entry.
                    // Array items pass null, as their fields are checked by index in the loop
                    // above.
                    record.id = createProperty(parent, type, fromStd(entry.second), item, &info);
                    _records.push_back(record);
                }
            }
            else
            {
                // no index values to list: a row that says so, which nothing
                // could write back
                result = appendText(parent, fromStd(info.getIndexParameters()[0]->getName()), "* Countless index");
                readOnly = true;
            }
        }
        else if (info.isIndexed())
            result = appendText(nullptr, label, "* Complex indexed " + fromStd(type.getQualifiedName()));
        else
            result = appendText(nullptr, label, "?? " + fromStd(type.getQualifiedName()));
    }
    catch (const std::exception& error)
    {
        // A getter that throws must not end the listing: the property becomes a disabled "-" row
        // and the caller goes on to the next. Rows appended before the throw stay.
        reportError("cannot read " + info.getName(), error);
        result = appendText(nullptr, label, "-");
        readOnly = true;
    }

    if (!result)
        return nullptr;

    // A pointer's row stays enabled even without a setter. Any other property with just a getter
    // is disabled, and so is whatever is read from a container's value or shows a text in place of
    // a value.
    bool disabled = readOnly || _containerDepth > 0 || (!info.canSet() && !type.isPointer());
    if (disabled)
        DisableProperty(result);
    // For an array or an enum index this is the parent row's record, added after those of its
    // items. It keeps the default arrayIndex 0 and no index values, so it shares arrayIndex 0 with
    // the first item and only `id` tells the two apart.
    PropertyRecord record;
    record.id = result;
    record.info = &info;
    _records.push_back(record);

    // Replaces the help createProperty() gave a simple property's row, because only here is it
    // known whether the property can be set.
    wxString help = wxString::Format("Name: %s\nType: %s\n", label, fromStd(type.getQualifiedName()));
    if (disabled)
        help += "Read-only";
    SetPropertyHelpString(result, help);

    // -1 asks about the property as a whole. Indexed properties are left out, since
    // createProperty() checks their entries one by one.
    if (!info.isIndexed() && osgField::Manager::instance()->hasProperty(_object.get(), info.getName(), -1))
        SetPropertyBackgroundColour(result, fieldColour);
    return result;
}

// Makes the row for one value. The order of the tests matters: a type named in the value kinds'
// table gets its own row even if it is also an enum or a pointer, and the plain text rows come
// last. `info` is given only for an entry of an enum-indexed property.
wxPGProperty* wxOsgPropGrid::createProperty(wxPGProperty* parent, const Type& type, const wxString& label,
                                            const Value& value, const PropertyInfo* info)
{
    const std::string& name = type.getQualifiedName();
    wxPGProperty* row = nullptr;

    if (const valueprops::ValueKind* kind = valueprops::findValueKind(name))
        row = kind->makeRow(label, value);
    else if (type.isEnum())
    {
        wxArrayString names;
        wxArrayInt values;
        for (const auto& entry : type.getEnumLabels())
        {
            names.Add(fromStd(entry.second));
            values.Add(entry.first);
        }
        row = new wxEnumProperty(label, label, names, values, variant_cast<int>(value));
    }
    else if (type.isPointer())
        row = valueprops::findOsgKind(valueprops::OsgPointerKind::kindName())->makeRow(label, value);
    else if (startsWith(name, "osg::ref_ptr<"))
        row = new wxStringProperty(label, label, "* " + fromStd(name));
    else if (!parent && isStdContainer(name))
    {
        // This branch appends its row and returns by itself, so it must not reach the common
        // append below. It needs a null parent, so a container held in another container shows as
        // one text row and the recursion stops there.
        row = appendRow(parent, new wxOsgParentPropertyClass(label, label));
        const Type& container = osgIntrospection::Reflection::getType(name);
        if (container.isDefined())
        {
            // the container's own rows are read from the value, not the
            // object: they show but cannot be written back
            ++_containerDepth;
            // The container's value takes the place of the instance, and the non-null parent puts
            // its items directly under `row`.
            for (const PropertyInfo* property : container.getProperties())
                addProperty(*property, value, row);
            --_containerDepth;
        }
        SetPropertyHelpString(row, wxString::Format("Name: %s\nType: %s", label, fromStd(name)));
        return row;
    }
    else if (type.isDefined())
        row = new wxStringProperty(label, label, "* " + fromStd(name));
    else
        row = new wxStringProperty(label, label, "* Undefined typed property : " + fromStd(name));

    wxPGProperty* added = appendRow(parent, row);
    // A row the grid did not take is replaced by a text naming the type, so the property still
    // shows.
    if (!added)
        added = appendText(parent, label, "* " + fromStd(name));
    if (!added)
        return nullptr;

    // Keyed by the row actually in the grid, hence filled after the append.
    if (type.isPointer())
        _pointerTargets[added] = value.getReferenced();
    // Has to come before the help text, whose "Read-only" line depends on IsEnabled().
    if (_containerDepth > 0)
        DisableProperty(added);

    wxString help = wxString::Format("Name: %s\nType: %s", label, fromStd(name));
    if (!added->IsEnabled())
        help += "\nRead-only";
    SetPropertyHelpString(added, help);

    // The row's label is the index's enum label, so looking it up again gives the number
    // hasProperty() wants.
    if (info && info->getNumIndices() == 1)
    {
        const Type& index = info->getIndexParameters()[0]->getParameterType();
        for (const auto& entry : index.getEnumLabels())
            if (fromStd(entry.second) == label &&
                osgField::Manager::instance()->hasProperty(_object.get(), info->getName(), entry.first))
            {
                // Opens the parent so that the coloured row is in view.
                if (wxPGProperty* container = added->GetParent())
                    Expand(container);
                SetPropertyBackgroundColour(added, fieldColour);
            }
    }
    return added;
}
