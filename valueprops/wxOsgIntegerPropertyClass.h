#pragma once

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

#include <limits>
#include <string>
#include <type_traits>

/** The row of an integer of type `Integer`, of any width and signedness:
 *  the grid's integer row (wxIntProperty, or wxUIntProperty for the unsigned
 *  types, whose class names it keeps) holding the value exactly, 64 bits
 *  included. Typed text is taken only when it is a whole decimal number
 *  that `Integer` can hold; anything else is refused with the grid's error
 *  message (the frame's status bar) rather than wrapped or cut. Text that
 *  reads as the value the row already holds is no change, so confirming a
 *  row as it stands never writes it back. */
template <class Integer>
class wxOsgIntegerPropertyClass
    : public std::conditional_t<std::is_signed_v<Integer>, wxIntProperty, wxUIntProperty>
{
    static_assert(std::is_integral_v<Integer>, "an integer row holds an integer type");
    using Base = std::conditional_t<std::is_signed_v<Integer>, wxIntProperty, wxUIntProperty>;

public:
    wxOsgIntegerPropertyClass(const wxString& label, const wxString& name, Integer value)
        : Base(label, name)
    {
        this->SetValue(makeVariant(value));
    }

    /** `value` in the form the grid's integer rows keep: a long where it
     *  fits, else a wxLongLong or wxULongLong. */
    static wxVariant makeVariant(Integer value)
    {
        if constexpr (std::is_signed_v<Integer>)
        {
            if (value >= std::numeric_limits<long>::min() && value <= std::numeric_limits<long>::max())
                return wxVariant(static_cast<long>(value));
            return wxVariant(wxLongLong(static_cast<wxLongLong_t>(value)));
        }
        else
        {
            if (value <= static_cast<unsigned long>(std::numeric_limits<long>::max()))
                return wxVariant(static_cast<long>(value));
            return wxVariant(wxULongLong(static_cast<wxULongLong_t>(value)));
        }
    }

    /** The integer a variant of any of those forms holds, when `Integer`
     *  can hold it exactly. */
    static bool valueOf(const wxVariant& variant, Integer& value)
    {
        const wxString type = variant.GetType();
        if (type == "long")
            return fits(static_cast<long long>(variant.GetLong()), value);
        if (type == "longlong")
            return fits(static_cast<long long>(variant.GetLongLong().GetValue()), value);
        if (type == "ulonglong")
            return fits(static_cast<unsigned long long>(variant.GetULongLong().GetValue()), value);
        return false;
    }

    /** A whole decimal number (blanks around it allowed) that `Integer` can
     *  hold. */
    static bool parse(const wxString& text, Integer& value)
    {
        wxString digits = text;
        digits.Trim(true).Trim(false);
        if (digits.empty())
            return false;
        if constexpr (std::is_signed_v<Integer>)
        {
            wxLongLong_t number = 0;
            return digits.ToLongLong(&number, 10) && fits(static_cast<long long>(number), value);
        }
        else
        {
            // the C library reads "-1" as the largest unsigned number
            wxULongLong_t number = 0;
            return digits[0] != '-' && digits.ToULongLong(&number, 10) &&
                   fits(static_cast<unsigned long long>(number), value);
        }
    }

    bool StringToValue(wxVariant& variant, const wxString& text, int argFlags = 0) const override
    {
        Integer typed = 0;
        if (!parse(text, typed))
        {
            // programmatic sets fail quietly; what the user typed is answered,
            // unless the grid is closing with it (nothing left to answer in)
            wxPropertyGrid* grid = this->GetGrid();
            if (grid && !grid->IsBeingDeleted() && !(argFlags & wxPG_PROGRAMMATIC_VALUE))
                grid->ShowPropertyError(this, wxString::Format(_("\"%s\" is not a whole number from %s to %s."),
                                                               wxString(text).Trim(true).Trim(false),
                                                               std::to_string(+std::numeric_limits<Integer>::min()),
                                                               std::to_string(+std::numeric_limits<Integer>::max())));
            return false;
        }
        Integer current = 0;
        if (valueOf(variant, current) && current == typed)
            return false;
        variant = makeVariant(typed);
        return true;
    }

    /** The signed rows' character filter for all: a minus sign pasted into
     *  an unsigned row reaches the check above and its message, rather than
     *  the grid's two generic message boxes. */
    wxValidator* DoGetValidator() const override { return wxIntProperty::GetClassValidator(); }

private:
    template <class Wide>
    static bool fits(Wide wide, Integer& value)
    {
        if constexpr (std::is_signed_v<Wide> == std::is_signed_v<Integer>)
        {
            if (wide < std::numeric_limits<Integer>::min() || wide > std::numeric_limits<Integer>::max())
                return false;
        }
        else if constexpr (std::is_signed_v<Wide>)
        {
            // a signed number into an unsigned type
            if (wide < 0 || static_cast<unsigned long long>(wide) > std::numeric_limits<Integer>::max())
                return false;
        }
        else
        {
            // an unsigned number into a signed type
            if (wide > static_cast<unsigned long long>(std::numeric_limits<Integer>::max()))
                return false;
        }
        value = static_cast<Integer>(wide);
        return true;
    }
};
