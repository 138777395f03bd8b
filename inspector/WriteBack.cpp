// Edited rows go back into the shown object through its reflected setters;
// a pointer row is not written but followed.
#include "inspector/wxOsgPropGrid.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/wxOsgIntegerPropertyClass.h"

#include <osg/Notify>
#include <osgIntrospection/Exception.h>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>

#include <functional>
#include <unordered_map>

using osgIntrospection::PropertyInfo;
using osgIntrospection::Type;
using osgIntrospection::Value;

namespace {

/** The row's value as a long integer, whatever integer form the grid keeps
 *  it in; 0 when it holds none. */
long long integerOf(const wxVariant& value)
{
    wxString type = value.GetType();
    if (type == "long")
        return value.GetLong();
    if (type == "longlong")
        return value.GetLongLong().GetValue();
    if (type == "ulonglong")
        return static_cast<long long>(value.GetULongLong().GetValue());
    if (type == "bool")
        return value.GetBool() ? 1 : 0;
    if (type == "double")
        return static_cast<long long>(value.GetDouble());
    return 0;
}

double floatingOf(const wxVariant& value)
{
    wxString type = value.GetType();
    if (type == "double")
        return value.GetDouble();
    return static_cast<double>(integerOf(value));
}

typedef std::function<Value(const wxVariant&)> Converter;

/** The row's integer as `Stored`: exact over the whole range of the type,
 *  64 bits and unsigned included; other values are cut to the type. */
template <class Stored>
Converter integer()
{
    return [](const wxVariant& value) {
        Stored stored = 0;
        if (wxOsgIntegerPropertyClass<Stored>::valueOf(value, stored))
            return Value(stored);
        if (value.GetType() == "ulonglong")
            return Value(static_cast<Stored>(value.GetULongLong().GetValue()));
        return Value(static_cast<Stored>(integerOf(value)));
    };
}

template <class Stored>
Converter floating()
{
    return [](const wxVariant& value) { return Value(static_cast<Stored>(floatingOf(value))); };
}

template <class Stored>
Converter osgValue()
{
    return [](const wxVariant& value) {
        Stored stored = Stored();
        getOsgValue(value, stored);
        return Value(stored);
    };
}

/** How a row's value is stored, by the qualified name of the property's type. */
const std::unordered_map<std::string, Converter>& converters()
{
    static const std::unordered_map<std::string, Converter> table = {
        {"bool", [](const wxVariant& value) { return Value(value.GetType() == "bool" ? value.GetBool() : false); }},
        {"char", integer<char>()},
        {"signed char", integer<signed char>()},
        {"GLbyte", integer<char>()},
        {"unsigned char", integer<unsigned char>()},
        {"GLboolean", integer<unsigned char>()},
        {"GLubyte", integer<unsigned char>()},
        {"short", integer<short>()},
        {"short int", integer<short>()},
        {"GLshort", integer<short>()},
        {"GLushort", integer<unsigned short>()},
        {"unsigned short", integer<unsigned short>()},
        {"int", integer<int>()},
        {"GLint", integer<int>()},
        {"GLsizei", integer<int>()},
        {"unsigned int", integer<unsigned int>()},
        {"GLenum", integer<unsigned int>()},
        {"GLbitfield", integer<unsigned int>()},
        {"GLuint", integer<unsigned int>()},
        {"osg::UByte4", integer<unsigned int>()},
        {"long int", integer<long>()},
        {"unsigned long int", integer<unsigned long>()},
        {"long long int", integer<long long>()},
        {"unsigned long long int", integer<unsigned long long>()},
        {"float", floating<float>()},
        {"GLfloat", floating<float>()},
        {"GLclampf", floating<float>()},
        {"double", floating<double>()},
        {"GLdouble", floating<double>()},
        {"GLclampd", floating<double>()},
        {"long double", floating<long double>()},
        {"std::string",
         [](const wxVariant& value) {
             return Value(value.GetType() == "string" ? std::string(value.GetString().utf8_str()) : std::string());
         }},
        {"osg::Vec2", osgValue<osg::Vec2f>()},
        {"osg::Vec2f", osgValue<osg::Vec2f>()},
        {"osg::Vec2b", osgValue<osg::Vec2b>()},
        {"osg::Vec2d", osgValue<osg::Vec2d>()},
        {"osg::Vec2s", osgValue<osg::Vec2s>()},
        {"osg::Vec3", osgValue<osg::Vec3d>()},
        {"osg::Vec3b", osgValue<osg::Vec3d>()},
        {"osg::Vec3d", osgValue<osg::Vec3d>()},
        {"osg::Vec3f", osgValue<osg::Vec3f>()},
        {"osg::Vec3s", osgValue<osg::Vec3s>()},
        {"osg::Vec4", osgValue<osg::Vec4f>()},
        {"osg::Vec4f", osgValue<osg::Vec4f>()},
        {"osg::Vec4b", osgValue<osg::Vec4b>()},
        {"osg::Vec4d", osgValue<osg::Vec4d>()},
        {"osg::Vec4s", osgValue<osg::Vec4s>()},
        {"osg::Vec4ub", osgValue<osg::Vec4ub>()},
        {"osg::Quat", osgValue<osg::Quat>()},
        {"osg::Matrix", osgValue<osg::Matrixd>()},
        {"osg::Matrixd", osgValue<osg::Matrixd>()},
        {"osg::Matrixf", osgValue<osg::Matrixd>()},
        {"osg::BoundingSphere", osgValue<osg::BoundingSphere>()},
        {"osg::BoundingBox", osgValue<osg::BoundingBox>()},
        {"osg::Plane", osgValue<osg::Plane>()},
        {"osgText::String", osgValue<osgText::String>()},
        {"osgParticle::range< float >", osgValue<osgParticle::range<float>>()},
        {"osgParticle::range< osg::Vec2 >", osgValue<osgParticle::range<osg::Vec2f>>()},
        {"osgParticle::range< osg::Vec3 >", osgValue<osgParticle::range<osg::Vec3f>>()},
        {"osgParticle::range< osg::Vec4 >", osgValue<osgParticle::range<osg::Vec4f>>()},
    };
    return table;
}

/** The row a change is written back through: the outermost composite row
 *  around it (a vector is written whole, a container item by item). */
wxPGProperty* mainRow(wxPGProperty* row)
{
    while (row->GetParent() && !row->GetParent()->IsCategory() && !row->GetParent()->IsRoot())
        row = row->GetParent();
    return row;
}

} // namespace

void wxOsgPropGrid::onPropertyChanged(wxPropertyGridEvent& event)
{
    wxPGProperty* row = event.GetProperty();
    if (!row)
        return;
    if (osgPropertyClassName(row) == "wxOsgPointerProperty")
    {
        // the grid is still inside its own change: show the target afterwards
        CallAfter([this, row]() { followPointer(row); });
        return;
    }
    wxPGProperty* main = mainRow(row);
    _pending.clear();
    if (osgPropertyClassName(main) == "wxParentProperty")
    {
        // an array is written again item by item as the rows show it; the
        // children of an indexed property only where edited, since two index
        // values may name the same thing (a material's FRONT_AND_BACK would
        // otherwise overwrite the BACK just edited with the front's colour)
        bool indexed = false;
        for (const PropertyRecord& record : _records)
            if (record.id == main && record.info)
                indexed = record.info->isIndexed();
        for (unsigned int i = 0; i < main->GetChildCount(); ++i)
        {
            wxPGProperty* item = main->Item(i);
            if (!indexed || item->HasFlag(wxPG_PROP_MODIFIED))
                writeBack(item, item->GetValue());
        }
    }
    else
        writeBack(main, main->GetValue());
    std::vector<PropertyChange> changes;
    changes.swap(_pending);
    if (!changes.empty() && _changeListener)
        _changeListener(wxString::FromUTF8(changes.front().info->getName().c_str()), changes);
}

void wxOsgPropGrid::followPointer(wxPGProperty* row)
{
    auto target = _pointerTargets.find(row);
    if (target == _pointerTargets.end())
        return;
    osg::ref_ptr<osg::Referenced> object;
    if (!target->second.lock(object) && row->GetValue().GetType() == "OsgPointer")
    {
        const void* address = nullptr;
        getOsgValue(row->GetValue(), address);
        if (address)
        {
            // not a reference-counted scene object: there is nothing to show
            OSG_NOTICE << "Scenewright: the pointer " << row->GetLabel().utf8_str()
                       << " does not lead to an object that can be shown" << std::endl;
            return;
        }
    }
    setObject(object.get(), false, false, false);
}

void wxOsgPropGrid::writeBack(wxPGProperty* row, const wxVariant& value)
{
    if (!_object.valid())
        return;
    const PropertyRecord* record = nullptr;
    for (const PropertyRecord& candidate : _records)
        if (candidate.id == row)
        {
            record = &candidate;
            break;
        }
    if (!record || !record->info || !record->info->canSet() || !row->IsEnabled())
        return;

    const Type& type = record->info->getPropertyType();
    auto converter = converters().find(type.getQualifiedName());
    Value stored;
    if (converter != converters().end())
        stored = converter->second(value);
    else if (type.isEnum())
        stored = Value(static_cast<int>(integerOf(value)));
    else
        return;
    applyRecord(*record, stored);
}

void wxOsgPropGrid::applyRecord(const PropertyRecord& record, const Value& value)
{
    PropertyChange change;
    change.object = _object;
    change.info = record.info;
    change.arrayIndex = record.arrayIndex;
    change.indices = record.indices;
    change.before = PropertyChange::read(_object.get(), *record.info, record.arrayIndex, record.indices);
    if (!PropertyChange::store(_object.get(), *record.info, record.arrayIndex, record.indices, value))
        return;
    // what the setter kept, which may differ from what was entered
    change.after = PropertyChange::read(_object.get(), *record.info, record.arrayIndex, record.indices);
    // a value that cannot be read back cannot be put back either
    if (!change.before.isEmpty() && !change.after.isEmpty())
        _pending.push_back(change);
}
