/*
 * Describes each supported value type by one shared object that can create, copy, compare, print,
 * parse, box and unbox values through untyped pointers. Code that knows the C++ type gets the
 * descriptor from ValueType::of, other code finds it by name or from a reflected type; descriptors
 * are compared by address. A table built on first use maps pairs of descriptors to conversion
 * functions. A new type has to be entered in the name list, the instantiations, getTypes and the
 * converter list, besides its SourceTypes.
 */
#include <osgField/ValueType.h>

#include <osgField/Conversions.h>
#include <osgField/NumberList.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>
#include <utility>

namespace osgField {

namespace {

// Left undefined on purpose of the language rule that using it then fails to compile: a type
// without a name entry below cannot get a descriptor.
template<class T>
struct Traits;

#define OSGFIELD_TYPE_NAME(TYPE, NAME)                                                                              \
    template<>                                                                                                       \
    struct Traits<TYPE>                                                                                              \
    {                                                                                                                \
        static const char* name() { return NAME; }                                                                   \
    };

OSGFIELD_TYPE_NAME(bool, "bool")
OSGFIELD_TYPE_NAME(int, "int")
OSGFIELD_TYPE_NAME(unsigned int, "unsigned int")
OSGFIELD_TYPE_NAME(float, "float")
OSGFIELD_TYPE_NAME(double, "double")
OSGFIELD_TYPE_NAME(osg::Vec2f, "osg::Vec2f")
OSGFIELD_TYPE_NAME(osg::Vec3f, "osg::Vec3f")
OSGFIELD_TYPE_NAME(osg::Vec4f, "osg::Vec4f")
OSGFIELD_TYPE_NAME(osg::Vec2d, "osg::Vec2d")
OSGFIELD_TYPE_NAME(osg::Vec3d, "osg::Vec3d")
OSGFIELD_TYPE_NAME(osg::Vec4d, "osg::Vec4d")
OSGFIELD_TYPE_NAME(osg::Vec2b, "osg::Vec2b")
OSGFIELD_TYPE_NAME(osg::Vec3b, "osg::Vec3b")
OSGFIELD_TYPE_NAME(osg::Vec4b, "osg::Vec4b")
OSGFIELD_TYPE_NAME(osg::Vec2s, "osg::Vec2s")
OSGFIELD_TYPE_NAME(osg::Vec3s, "osg::Vec3s")
OSGFIELD_TYPE_NAME(osg::Vec4s, "osg::Vec4s")
OSGFIELD_TYPE_NAME(osg::Vec4ub, "osg::Vec4ub")
OSGFIELD_TYPE_NAME(osg::Quat, "osg::Quat")
OSGFIELD_TYPE_NAME(osg::Matrixf, "osg::Matrixf")
OSGFIELD_TYPE_NAME(osg::Matrixd, "osg::Matrixd")
OSGFIELD_TYPE_NAME(std::string, "std::string")

#undef OSGFIELD_TYPE_NAME

template<class T>
constexpr bool isNumber = std::is_arithmetic_v<T>;

template<class T, class = void>
struct HasComponents : std::false_type
{
};
template<class T>
struct HasComponents<T, std::void_t<decltype(T::num_components)>> : std::true_type
{
};

// components of the value kinds, as doubles, for text
template<class T>
unsigned int componentCount()
{
    // Quaternions and matrices are named explicitly; what remains must offer num_components, as
    // the OSG vectors do.
    if constexpr (isNumber<T>)
        return 1;
    else if constexpr (std::is_same_v<T, osg::Quat>)
        return 4;
    else if constexpr (std::is_same_v<T, osg::Matrixf> || std::is_same_v<T, osg::Matrixd>)
        return 16;
    else
        return T::num_components;
}

// Matrices are numbered row by row: component 6 is row 6 / 4 = 1, column 6 % 4 = 2. setComponent
// uses the same numbering, so text written from a matrix reads back into the same cells.
template<class T>
double component(const T& value, unsigned int i)
{
    if constexpr (isNumber<T>)
        return static_cast<double>(value);
    else if constexpr (std::is_same_v<T, osg::Matrixf> || std::is_same_v<T, osg::Matrixd>)
        return static_cast<double>(value(static_cast<int>(i / 4), static_cast<int>(i % 4)));
    else
        return static_cast<double>(value[i]);
}

template<class T>
void setComponent(T& value, unsigned int i, double x)
{
    if constexpr (isNumber<T>)
        value = numberCast<T>(x);
    else if constexpr (std::is_same_v<T, osg::Matrixf> || std::is_same_v<T, osg::Matrixd>)
        value(static_cast<int>(i / 4), static_cast<int>(i % 4)) = static_cast<typename T::value_type>(x);
    else
    {
        using C = std::remove_reference_t<decltype(value[0])>;
        // numberCast needs the component's own type, which is taken from what operator[] returns,
        // without the reference.
        value[i] = numberCast<C>(x);
    }
}

/** The shortest text that reads back as the same number. */
template<class N>
std::string numberText(N x)
{
    // Ample room: the shortest form of a double takes at most 24 characters, and a 64-bit integer
    // at most 20.
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof(buffer), x);
    return std::string(buffer, result.ptr);
}

// Each number is printed in its own width. The float 0.1 gives "0.1"; printed as a double it would
// give "0.10000000149011612".
template<class T>
std::string componentText(const T& value, unsigned int i)
{
    // to_chars does not accept bool, and a digit can be read back by the number list in fromText.
    if constexpr (std::is_same_v<T, bool>)
        return value ? "1" : "0";
    else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, osg::Matrixf>)
        return numberText(static_cast<float>(component(value, i)));
    else if constexpr (isNumber<T>)
        return numberText(value);
    else if constexpr (std::is_same_v<T, osg::Matrixd> || std::is_same_v<T, osg::Quat>)
        return numberText(component(value, i));
    else
    {
        using C = std::decay_t<decltype(value[0])>;
        if constexpr (std::is_floating_point_v<C>)
            return numberText(static_cast<C>(value[i]));
        else
            return numberText(static_cast<long long>(value[i]));
    }
}

// Implements the untyped interface for one T. The pointers must refer to live objects of exactly
// that T, as the casts check nothing; callers ensure this by using the descriptor the value was
// created with.
template<class T>
class ValueTypeT : public ValueType
{
public:
    ValueTypeT() : ValueType(Traits<T>::name()) {}

    const std::type_info& getStdTypeInfo() const override { return typeid(T); }
    // The parentheses value-initialise, so a new bool is false and a new number 0 instead of
    // indeterminate. The result belongs to the caller and must go back to destroy of the same
    // descriptor.
    void* create() const override { return new T(); }
    void destroy(void* value) const override { delete static_cast<T*>(value); }
    // Assigns to an existing object; the target must already be constructed, not raw memory.
    void copy(const void* from, void* to) const override { *static_cast<T*>(to) = *static_cast<const T*>(from); }
    bool equal(const void* a, const void* b) const override
    {
        // Uses T's own comparison with no tolerance added here, so a float or double holding NaN
        // is unequal even to itself.
        return *static_cast<const T*>(a) == *static_cast<const T*>(b);
    }

    // Components are separated by single spaces, so a Vec3f of 1, 2.5 and 3 becomes "1 2.5 3". A
    // string is returned as it is, without quotes.
    std::string toText(const void* value) const override
    {
        const T& v = *static_cast<const T*>(value);
        if constexpr (std::is_same_v<T, std::string>)
            return v;
        else
        {
            std::string text;
            for (unsigned int i = 0; i < componentCount<T>(); ++i)
            {
                if (i)
                    text += ' ';
                text += componentText(v, i);
            }
            return text;
        }
    }

    // The count must match exactly: "1 2" is refused for a Vec3f, as is "1 2 3 4". On false the
    // target keeps its old value. A string takes any text, the empty one included.
    bool fromText(const std::string& text, void* value) const override
    {
        if constexpr (std::is_same_v<T, std::string>)
        {
            *static_cast<T*>(value) = text;
            return true;
        }
        else
        {
            std::vector<double> numbers;
            if (!readNumberList(text, numbers) || numbers.size() != componentCount<T>())
                return false;
            // Filled completely before it is assigned; the count check above guarantees that no
            // component is left unset.
            T v;
            for (unsigned int i = 0; i < numbers.size(); ++i)
                setComponent(v, i, numbers[i]);
            *static_cast<T*>(value) = v;
            return true;
        }
    }

    osgIntrospection::Value box(const void* value) const override
    {
        return osgIntrospection::Value(*static_cast<const T*>(value));
    }

    // variant_cast throws when the boxed value is not a fitting T. The exception becomes false,
    // and since the assignment comes after the cast, the target is untouched.
    bool unbox(const osgIntrospection::Value& boxed, void* value) const override
    {
        try
        {
            *static_cast<T*>(value) = osgIntrospection::variant_cast<T>(boxed);
            return true;
        }
        catch (...)
        {
            return false;
        }
    }
};

// The key is ordered as source, then target, so the two directions of a conversion are separate
// entries.
typedef std::map<std::pair<const ValueType*, const ValueType*>, Converter> ConverterTable;

// Gives every conversion the same untyped signature, so that all of them fit in one table; the
// pointers must match the pair the entry is stored under.
template<class From, class To>
void convertThrough(const void* from, void* to)
{
    convertValue(*static_cast<const From*>(from), *static_cast<To*>(to));
}

/** The converters into T from each of its source types. */
template<class T, class... S>
void addConverters(ConverterTable& table, TypeList<S...>)
{
    ((table[{ValueType::of<S>(), ValueType::of<T>()}] = &convertThrough<S, T>), ...);
}

// Runs addConverters once for each target T, with the sources that SourceTypes lists for it. A
// pair missing there gets no entry.
template<class... T>
void addConvertersInto(ConverterTable& table)
{
    (addConverters<T>(table, typename SourceTypes<T>::type()), ...);
}

// Filled on the first call and constant afterwards, so later lookups need no lock.
const ConverterTable& converters()
{
    static const ConverterTable table = [] {
        ConverterTable t;
        addConvertersInto<bool, int, unsigned int, float, double, osg::Vec2f, osg::Vec3f, osg::Vec4f, osg::Vec2d,
                          osg::Vec3d, osg::Vec4d, osg::Vec2b, osg::Vec3b, osg::Vec4b, osg::Vec2s, osg::Vec3s,
                          osg::Vec4s, osg::Vec4ub, osg::Quat, osg::Matrixf, osg::Matrixd, std::string>(t);
        return t;
    }();
    return table;
}

} // namespace

// The static gives one descriptor per T for the whole program run. Comparing pointers is therefore
// enough to compare types, which the converter table and the property fields rely on.
template<class T>
const ValueType* ValueType::of()
{
    static const ValueTypeT<T> type;
    return &type;
}

// The template's body is visible only in this source file, so each type that other files use must
// be instantiated here, or linking fails.
template const ValueType* ValueType::of<bool>();
template const ValueType* ValueType::of<int>();
template const ValueType* ValueType::of<unsigned int>();
template const ValueType* ValueType::of<float>();
template const ValueType* ValueType::of<double>();
template const ValueType* ValueType::of<osg::Vec2f>();
template const ValueType* ValueType::of<osg::Vec3f>();
template const ValueType* ValueType::of<osg::Vec4f>();
template const ValueType* ValueType::of<osg::Vec2d>();
template const ValueType* ValueType::of<osg::Vec3d>();
template const ValueType* ValueType::of<osg::Vec4d>();
template const ValueType* ValueType::of<osg::Vec2b>();
template const ValueType* ValueType::of<osg::Vec3b>();
template const ValueType* ValueType::of<osg::Vec4b>();
template const ValueType* ValueType::of<osg::Vec2s>();
template const ValueType* ValueType::of<osg::Vec3s>();
template const ValueType* ValueType::of<osg::Vec4s>();
template const ValueType* ValueType::of<osg::Vec4ub>();
template const ValueType* ValueType::of<osg::Quat>();
template const ValueType* ValueType::of<osg::Matrixf>();
template const ValueType* ValueType::of<osg::Matrixd>();
template const ValueType* ValueType::of<std::string>();

// The order matters to callers: name lists are shown in it, and the search by type info takes the
// first match.
const std::vector<const ValueType*>& ValueType::getTypes()
{
    static const std::vector<const ValueType*> types = {
        of<bool>(),        of<int>(),        of<unsigned int>(), of<float>(),       of<double>(),
        of<osg::Vec2f>(),  of<osg::Vec3f>(), of<osg::Vec4f>(),   of<osg::Vec2d>(),  of<osg::Vec3d>(),
        of<osg::Vec4d>(),  of<osg::Vec2b>(), of<osg::Vec3b>(),   of<osg::Vec4b>(),  of<osg::Vec2s>(),
        of<osg::Vec3s>(),  of<osg::Vec4s>(), of<osg::Vec4ub>(),  of<osg::Quat>(),   of<osg::Matrixf>(),
        of<osg::Matrixd>(), of<std::string>()};
    return types;
}

// Matches exact names only and returns null for an unknown one.
const ValueType* ValueType::find(const std::string& name)
{
    static const std::map<std::string, const ValueType*> names = [] {
        std::map<std::string, const ValueType*> m;
        for (const ValueType* type : getTypes())
            m[type->getName()] = type;
        // Other spellings lead to an existing descriptor, which keeps its own name: finding
        // "GLint" gives the type named "int". The names osg::Vec3 and osg::Matrix stand for the
        // float vector and the double matrix.
        const std::pair<const char*, const ValueType*> aliases[] = {
            {"osg::Vec2", of<osg::Vec2f>()},  {"osg::Vec3", of<osg::Vec3f>()},    {"osg::Vec4", of<osg::Vec4f>()},
            {"osg::Matrix", of<osg::Matrixd>()}, {"GLenum", of<unsigned int>()}, {"GLuint", of<unsigned int>()},
            {"GLbitfield", of<unsigned int>()}, {"GLint", of<int>()},            {"GLsizei", of<int>()},
            {"GLfloat", of<float>()},           {"GLclampf", of<float>()},        {"GLdouble", of<double>()},
            {"GLclampd", of<double>()}};
        for (const auto& alias : aliases)
            m[alias.first] = alias.second;
        return m;
    }();
    auto found = names.find(name);
    return found == names.end() ? nullptr : found->second;
}

// Goes from the surest match to the loosest: enum, name, C++ type, then a trial with a sample
// value. Null means the type cannot be held in a field.
const ValueType* ValueType::forReflectedType(const osgIntrospection::Type& type)
{
    if (!type.isDefined())
        return nullptr;
    // Enums are held as int, so the descriptor's C++ type is not the enum's own.
    if (type.isEnum())
        return of<int>();
    // Comes before the atomic test, so a type listed by name is accepted whether or not reflection
    // calls it atomic.
    if (const ValueType* named = find(type.getQualifiedName()))
        return named;
    if (!type.isAtomic())
        return nullptr;
    // Catches a supported C++ type that is registered under a name or alias not in the table.
    if (type.hasStdTypeInfo())
        for (const ValueType* candidate : getTypes())
            if (candidate->getStdTypeInfo() == type.getStdTypeInfo())
                return candidate;
    try
    {
        // The sample's behaviour decides: one readable as an integer is held as int, one readable
        // only as floating point as double. The order matters, since the first success returns.
        osgIntrospection::Value sample = type.createInstance();
        long long integer = 0;
        double floating = 0.0;
        if (sample.toInteger(integer))
            return of<int>();
        if (sample.toFloating(floating))
            return of<double>();
        // a text type the layer makes from std::string (osgText::String)
        osgIntrospection::Reflection::convert(osgIntrospection::Value(std::string("x")), type);
        // Reached only if the conversion from a string did not throw; a throw there or while
        // creating the sample gives null.
        return of<std::string>();
    }
    catch (...)
    {
        return nullptr;
    }
}

// Null for either type, or for a pair without an entry, gives null, which callers must check
// before calling. Even a type paired with itself has an entry only if its SourceTypes lists it.
Converter findConverter(const ValueType* from, const ValueType* to)
{
    if (!from || !to)
        return nullptr;
    const ConverterTable& table = converters();
    auto found = table.find({from, to});
    return found == table.end() ? nullptr : found->second;
}

} // namespace osgField
