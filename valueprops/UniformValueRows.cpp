/*
 * Carries one element of a uniform to a property row and back, with a vector of doubles as the
 * common form between the two. On the way out uniformComponents reads the numbers and
 * makeUniformRow picks a row by the uniform's type. On the way back uniformRowComponents turns the
 * row's variant into numbers, and setUniformComponents stores them. Types without a row class of
 * their own travel as text, so the text written here and the parser here must agree.
 */
#include "valueprops/UniformValueRows.h"

#include "valueprops/OsgValueProperties.h"
#include "valueprops/ValueKindTable.h"

#include <wx/propgrid/props.h>
#include <wx/tokenzr.h>

namespace valueprops {

namespace {

typedef osg::Uniform U;

// OSG keeps booleans in an int array, so the array type cannot tell them from integers; callers
// ask this before they ask integral().
bool isBool(U::Type type)
{
    return type == U::BOOL || type == U::BOOL_VEC2 || type == U::BOOL_VEC3 || type == U::BOOL_VEC4;
}

unsigned int componentCount(const osg::Uniform& uniform)
{
    int count = U::getTypeNumComponents(uniform.getType());
    // A negative count becomes 0 here, as the plain cast to unsigned would turn it into a huge
    // vector size.
    return count > 0 ? static_cast<unsigned int>(count) : 0u;
}

/** Reads or writes one component of an element in whichever array OSG
 *  keeps the type's numbers. */
template <class Visit>
void visitComponent(const osg::Uniform& uniform, unsigned int at, Visit visit)
{
    // The getters used here hand out pointers to changeable arrays, hence the cast; whether
    // anything is changed depends on the visitor. `at` counts through the flat array of all
    // elements and is not checked, so callers first compare the element index with
    // getNumElements(). If the uniform has no array at all, the visitor is not called.
    osg::Uniform& data = const_cast<osg::Uniform&>(uniform);
    if (osg::FloatArray* floats = data.getFloatArray())
        visit((*floats)[at]);
    else if (osg::DoubleArray* doubles = data.getDoubleArray())
        visit((*doubles)[at]);
    else if (osg::IntArray* ints = data.getIntArray())
        visit((*ints)[at]);
    else if (osg::UIntArray* uints = data.getUIntArray())
        visit((*uints)[at]);
    else if (osg::Int64Array* longs = data.getInt64Array())
        visit((*longs)[at]);
    else if (osg::UInt64Array* ulongs = data.getUInt64Array())
        visit((*ulongs)[at]);
}

// True for booleans and samplers as well, since the test only rules out the two floating array
// types.
bool integral(const osg::Uniform& uniform)
{
    GLenum array = U::getInternalArrayType(uniform.getType());
    return array != GL_FLOAT && array != GL_DOUBLE;
}

wxString componentText(const osg::Uniform& uniform, double number)
{
    if (isBool(uniform.getType()))
        return number != 0.0 ? wxS("true") : wxS("false");
    if (integral(uniform))
        return wxString::Format(wxS("%lld"), static_cast<long long>(number));
    // Gives six significant digits: 0.12345678 is shown as 0.123457.
    return wxString::Format(wxS("%g"), number);
}

bool readComponent(const osg::Uniform& uniform, wxString text, double* number)
{
    // `text` is a copy, so it can be trimmed in place. The blank after each ";" that
    // makeUniformRow writes is removed here.
    text.Trim(true).Trim(false);
    if (isBool(uniform.getType()))
    {
        if (text == wxS("true") || text == wxS("1"))
            *number = 1.0;
        else if (text == wxS("false") || text == wxS("0"))
            *number = 0.0;
        else
            return false;
        return true;
    }
    if (integral(uniform))
    {
        long long whole = 0;
        if (!text.ToLongLong(&whole))
            return false;
        // Keeps 32-bit unsigned components within 0 to 4294967295: "-1" and "4294967296" are
        // refused, where a later cast would have changed them silently.
        if (U::getInternalArrayType(uniform.getType()) == GL_UNSIGNED_INT && (whole < 0 || whole > 0xFFFFFFFFll))
            return false;
        *number = static_cast<double>(whole);
        return true;
    }
    // Succeeds only if the whole text is a number; "1.5x" and an empty part are refused.
    return text.ToDouble(number);
}

} // namespace

wxString uniformTypeName(const osg::Uniform& uniform)
{
    // OSG names the unsigned vectors "uivec"; GLSL "uvec"
    wxString name = wxString::FromAscii(U::getTypename(uniform.getType()));
    // The prefix "uivec" is five characters long, so Mid(5) leaves the size: "uivec3" becomes
    // "uvec" + "3".
    if (name.StartsWith(wxS("uivec")))
        name = wxS("uvec") + name.Mid(5);
    return name;
}

U::Type uniformTypeOf(const wxString& glslName)
{
    const std::string name = glslName.ToStdString();
    // OSG's own answer goes first; the table below is searched only for names it does not know.
    U::Type type = U::getTypeId(name);
    if (type != U::UNDEFINED)
        return type;
    // the double matrices OSG names but does not read back
    const std::pair<const char*, U::Type> doubleMatrices[] = {
        {"dmat2", U::DOUBLE_MAT2},     {"dmat3", U::DOUBLE_MAT3},     {"dmat4", U::DOUBLE_MAT4},
        {"dmat2x3", U::DOUBLE_MAT2x3}, {"dmat2x4", U::DOUBLE_MAT2x4}, {"dmat3x2", U::DOUBLE_MAT3x2},
        {"dmat3x4", U::DOUBLE_MAT3x4}, {"dmat4x2", U::DOUBLE_MAT4x2}, {"dmat4x3", U::DOUBLE_MAT4x3}};
    for (const auto& matrix : doubleMatrices)
        if (name == matrix.first)
            return matrix.second;
    return U::UNDEFINED;
}

// The result has the type's full component count even if `index` is out of range, and is then all
// zeros. makeUniformRow depends on this when it reads fixed positions such as n[3].
std::vector<double> uniformComponents(const osg::Uniform& uniform, unsigned int index)
{
    unsigned int count = componentCount(uniform);
    std::vector<double> numbers(count, 0.0);
    if (index >= uniform.getNumElements())
        return numbers;
    // Elements lie one after another: for a vec3, element 2 takes the flat places 6 to 8.
    for (unsigned int i = 0; i < count; ++i)
        visitComponent(uniform, index * count + i, [&](auto& component) { numbers[i] = static_cast<double>(component); });
    return numbers;
}

void setUniformComponents(osg::Uniform& uniform, unsigned int index, const std::vector<double>& components)
{
    unsigned int count = componentCount(uniform);
    // All or nothing: with a bad index or too few numbers the uniform stays as it was and is not
    // marked changed. Surplus numbers are ignored.
    if (index >= uniform.getNumElements() || components.size() < count)
        return;
    for (unsigned int i = 0; i < count; ++i)
        visitComponent(uniform, index * count + i, [&](auto& component) {
            // `component` is a reference into the array, so its type has to be stripped of the
            // reference before it can name the cast's target, for instance float.
            component = static_cast<std::decay_t<decltype(component)>>(components[i]);
        });
    // Writing straight into the array does not raise the uniform's modified count, so it is raised
    // here, once for the whole element.
    uniform.dirty();
}

wxPGProperty* makeUniformRow(const wxString& label, const osg::Uniform& uniform, unsigned int index)
{
    // Holds exactly as many numbers as the type has components, which makes the fixed indexes in
    // each case below valid.
    std::vector<double> n = uniformComponents(uniform, index);
    switch (uniform.getType())
    {
    case U::BOOL:
        return new wxBoolProperty(label, label, n[0] != 0.0);
    case U::FLOAT:
    case U::DOUBLE:
        return new wxFloatProperty(label, label, n[0]);
    case U::UNSIGNED_INT:
        return new wxUIntProperty(label, label, static_cast<unsigned long>(n[0]));
    case U::FLOAT_VEC2:
        return new wxOsgVec2fPropertyClass(label, label, osg::Vec2f(n[0], n[1]));
    case U::FLOAT_VEC3:
        return new wxOsgVec3fPropertyClass(label, label, osg::Vec3f(n[0], n[1], n[2]));
    case U::FLOAT_VEC4:
        return new wxOsgVec4fPropertyClass(label, label, osg::Vec4f(n[0], n[1], n[2], n[3]));
    case U::DOUBLE_VEC2:
        return new wxOsgVec2dPropertyClass(label, label, osg::Vec2d(n[0], n[1]));
    case U::DOUBLE_VEC3:
        return new wxOsgVec3dPropertyClass(label, label, osg::Vec3d(n[0], n[1], n[2]));
    case U::DOUBLE_VEC4:
        return new wxOsgVec4dPropertyClass(label, label, osg::Vec4d(n[0], n[1], n[2], n[3]));
    case U::FLOAT_MAT4:
    case U::DOUBLE_MAT4:
    {
        // Float and double matrices both pass through a Matrixd, as the matrix rows store doubles
        // either way; the uniform's type only decides the row class.
        osg::Matrixd matrix;
        for (unsigned int i = 0; i < 16; ++i)
            matrix.ptr()[i] = n[i];
        if (uniform.getType() == U::FLOAT_MAT4)
            return new wxOsgMatrixfPropertyClass(label, label, matrix);
        return new wxOsgMatrixdPropertyClass(label, label, matrix);
    }
    default:
        break;
    }
    // ints and samplers (a texture unit) by a whole number of their own
    if (n.size() == 1 && integral(uniform) && U::getInternalArrayType(uniform.getType()) == GL_INT)
        return new wxIntProperty(label, label, static_cast<long>(n[0]));
    // An ivec3 of 1, 2, 3 gives "1; 2; 3". uniformRowComponents splits at ";" again, so a change
    // of separator has to be made in both places.
    wxString text;
    for (size_t i = 0; i < n.size(); ++i)
        text << (i ? wxS("; ") : wxS("")) << componentText(uniform, n[i]);
    return new wxStringProperty(label, label, text);
}

// Chooses by the type name of the variant, not by the uniform's type, and so undoes each row class
// in turn. The single-number branches write component 0, which requires a uniform type with at
// least one component. After a false result `components` may be partly filled and must not be
// stored.
bool uniformRowComponents(const wxVariant& value, const osg::Uniform& uniform, std::vector<double>* components,
                          wxString* problem)
{
    const unsigned int count = componentCount(uniform);
    components->assign(count, 0.0);
    const wxString type = value.GetType();
    if (type == wxS("bool"))
        (*components)[0] = value.GetBool() ? 1.0 : 0.0;
    else if (type == wxS("double"))
        (*components)[0] = value.GetDouble();
    else if (type == wxS("long"))
        (*components)[0] = static_cast<double>(value.GetLong());
    else if (type == wxS("ulonglong") || type == wxS("longlong"))
        (*components)[0] = static_cast<double>(integerOfVariant(value));
    else if (type == wxS("string"))
    {
        // The '\0' switches off wxSplit's escape character, so a backslash is an ordinary
        // character and fails as part of a number.
        wxArrayString parts = wxSplit(value.GetString(), ';', '\0');
        double number = 0.0;
        // The number of parts must match exactly: "1; 2" is refused for an ivec3. The loop then
        // stops at the first part that cannot be read.
        bool fits = parts.size() == count;
        for (unsigned int i = 0; fits && i < count; ++i)
        {
            fits = readComponent(uniform, parts[i], &number);
            (*components)[i] = number;
        }
        if (!fits)
        {
            *problem = wxString::Format(_("\"%s\" is not a value of type %s: %u values separated by \";\" are wanted."),
                                        value.GetString(), uniformTypeName(uniform), count);
            return false;
        }
    }
    else
    {
        // the OSG value rows: vectors and matrices
        osg::Vec2f v2f;
        osg::Vec3f v3f;
        osg::Vec4f v4f;
        osg::Vec2d v2d;
        osg::Vec3d v3d;
        osg::Vec4d v4d;
        osg::Matrixd matrix;
        // The bound by `count` keeps the copy inside `components`, whatever size is passed.
        auto take = [&](const double* numbers, unsigned int size) {
            for (unsigned int i = 0; i < size && i < count; ++i)
                (*components)[i] = numbers[i];
        };
        // Float and double vectors of one size have different payloads, so both are tried. The
        // float ones are widened into a temporary Vec2d, Vec3d or Vec4d, which lives until the end
        // of the statement, so its pointer is still valid inside take(). A mat2 also has four
        // components but comes as text and is dealt with above.
        if (count == 2 && getOsgValue(value, v2f))
            take(osg::Vec2d(v2f).ptr(), 2);
        else if (count == 2 && getOsgValue(value, v2d))
            take(v2d.ptr(), 2);
        else if (count == 3 && getOsgValue(value, v3f))
            take(osg::Vec3d(v3f).ptr(), 3);
        else if (count == 3 && getOsgValue(value, v3d))
            take(v3d.ptr(), 3);
        else if (count == 4 && getOsgValue(value, v4f))
            take(osg::Vec4d(v4f).ptr(), 4);
        else if (count == 4 && getOsgValue(value, v4d))
            take(v4d.ptr(), 4);
        else if (count == 16 && getOsgValue(value, matrix))
            take(matrix.ptr(), 16);
        else
        {
            *problem = _("The row holds no value of the uniform's type.");
            return false;
        }
    }
    return true;
}

} // namespace valueprops
