#pragma once

#include "valueprops/MatrixButton.h"
#include "valueprops/OsgValueKinds.h"
#include "valueprops/wxOsgComponentProperty.h"
#include "valueprops/wxOsgValueTypeRegistry.h"
#include "valueprops/wxOsgValueVariantData.h"

#include <wx/propgrid/propgrid.h>

#include <memory>

/** A row for a composite OSG value (vector, quaternion, matrix, bounding
 *  volume, plane, particle range): the parent shows the components' texts
 *  joined by "; " and takes such a text back piece by piece; one private
 *  number child per component edits it alone, at the precision the
 *  component is stored in. Every named property
 *  class of a composite kind derives from this with its kind traits, payload,
 *  descriptor and itself:
 *
 *      class wxOsgVec3fPropertyClass : public wxOsgCompositeProperty<
 *          valueprops::OsgVec3fKind, wxVariantData_OsgVec3f,
 *          wxPGValueTypeOsgVec3fClass, wxOsgVec3fPropertyClass> { ... };
 *
 *  The value is kept in m_value as a variant carrying the kind's payload, so
 *  GetValue() is already the variant the inspector reads back with
 *  getOsgValue(). The class name reported through GetClassInfo() is the
 *  kind's ("wxOsgVec3fProperty"). */
template <class Kind, class Payload, class Descriptor, class Self>
class wxOsgCompositeProperty : public wxPGProperty
{
public:
    using Value = typename Kind::Value;
    using Components = valueprops::Components<Value>;

    wxOsgCompositeProperty(const wxString& label, const wxString& name, const Value& value)
        : wxPGProperty(label, name)
    {
        registerKind();
        m_value = makeVariant(value);
        const wxChar* const* labels = Kind::childLabels();
        for (unsigned i = 0; i < Components::count; ++i)
            AddPrivateChild(
                new wxOsgComponentProperty(labels[i], labels[i], Components::get(value, i), Kind::precision));
    }

    /** A variant carrying a new payload of this kind with `value`. */
    static wxVariant makeVariant(const Value& value, const wxString& name = wxEmptyString)
    {
        return wxVariant(new Payload(value), name);
    }

    /** The value held (the kind's default while the row is unspecified). */
    Value getOsgValue() const
    {
        Value value = Kind::defaultValue();
        ::getOsgValue(m_value, value);
        return value;
    }

    /** Copies `value` in; the children and, when shown, the row follow. */
    void setOsgValue(const Value& value) { SetValue(makeVariant(value), nullptr, wxPG_SETVAL_REFRESH_EDITOR); }

    /** "wx" + kind name + "Property", as the inspector tells rows apart. */
    wxString GetClassName() const { return GetClassInfo()->GetClassName(); }

    void RefreshChildren() override
    {
        Value value = getOsgValue();
        for (unsigned i = 0; i < GetChildCount() && i < Components::count; ++i)
            Item(i)->SetValue(wxVariant(Components::get(value, i)));
    }

    /** Child i edited: its number goes into component i by the component's
     *  own rule (doubles as they are, floats rounded, bytes and shorts
     *  wrapped). thisValue may share its payload with m_value, so the result
     *  is always a new payload. */
    wxVariant ChildChanged(wxVariant& thisValue, int childIndex, wxVariant& childValue) const override
    {
        Value value = Kind::defaultValue();
        if (!::getOsgValue(thisValue, value))
            value = getOsgValue();
        double number = 0.0;
        if (childIndex >= 0 && childValue.Convert(&number))
            Components::set(value, static_cast<unsigned>(childIndex), number);
        return makeVariant(value);
    }

    /** The grid's parsing of "a; b; c" into the children, except that an
     *  empty piece leaves its child alone instead of making the whole row
     *  unspecified. */
    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override
    {
        wxVariant parsed;
        if (!wxPGProperty::StringToValue(parsed, text, argFlags) || !parsed.IsType(wxPG_VARIANT_TYPE_LIST))
            return false;
        wxVariant kept{wxVariantList()};
        for (size_t i = 0; i < parsed.GetCount(); ++i)
        {
            wxVariant piece = parsed[i];
            if (!piece.IsNull())
                kept.Append(piece);
        }
        if (kept.GetCount() == 0)
            return false;
        variant = kept;
        return true;
    }

    /** The grid's composed text when asked for the value it holds; any other
     *  value of the kind is composed from its own components the same way. */
    wxString ValueToString(wxVariant& value, int argFlags = 0) const override
    {
        Value other = Kind::defaultValue();
        if ((argFlags & wxPG_VALUE_IS_CURRENT) || !::getOsgValue(value, other))
            return wxPGProperty::ValueToString(value, argFlags | wxPG_VALUE_IS_CURRENT);
        wxString text;
        for (unsigned i = 0; i < Components::count; ++i)
        {
            if (i)
                text += wxS("; ");
            text += wxOsgComponentProperty::formatNumber(Components::get(other, i), Kind::precision);
        }
        return text;
    }

    /** A text field; the matrix kinds add the button of the Matrix dialog. */
    const wxPGEditor* DoGetEditorClass() const override
    {
        return Kind::hasMatrixDialog ? wxPGEditor_TextCtrlAndButton : wxPGEditor_TextCtrl;
    }

    bool OnEvent(wxPropertyGrid* grid, wxWindow* primary, wxEvent& event) override
    {
        if constexpr (Kind::hasMatrixDialog)
        {
            if (event.GetEventType() == wxEVT_BUTTON)
            {
                osg::Matrixd chosen;
                if (!valueprops::editMatrixInDialog(grid, this, getOsgValue(), chosen))
                    return false;
                SetValueInEvent(makeVariant(chosen));
                return true;
            }
        }
        return wxPGProperty::OnEvent(grid, primary, event);
    }

    wxClassInfo* GetClassInfo() const override { return &ms_classInfo; }

    /** Named after the kind, based on wxPGProperty's. */
    static wxClassInfo ms_classInfo;

private:
    static void registerKind()
    {
        static const bool registered =
            (wxOsgValueTypeRegistry::instance().add(std::make_unique<Descriptor>()), true);
        (void)registered;
    }

    static wxObject* createObject() { return new Self; }
};

template <class Kind, class Payload, class Descriptor, class Self>
wxClassInfo wxOsgCompositeProperty<Kind, Payload, Descriptor, Self>::ms_classInfo(
    Kind::propertyClassName(), &wxPGProperty::ms_classInfo, nullptr,
    static_cast<int>(sizeof(wxOsgCompositeProperty)), &wxOsgCompositeProperty::createObject);
