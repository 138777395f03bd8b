#pragma once

#include <string>
#include <typeinfo>
#include <vector>

namespace osgIntrospection {
namespace detail {

/** Helpers for the C++ names the compiler gives types, turned into the
 *  qualified names this layer reports. */
class TypeNames
{
public:
    /** The demangled name of a type_info ("osg::Node*", "std::__cxx11::basic_string<...>"). */
    static std::string demangle(const std::type_info& typeInfo);
    static std::string demangle(const char* mangled);

    /** A demangled name as reported here: "std::string" for the standard
     *  string, "X *" for pointers (const dropped). */
    static std::string normalize(const std::string& demangled);

    /** "ns::Template" and its top-level template arguments, for a name like
     *  "ns::Template<A, B<C, D>, (E)3>"; false when the name has none. */
    static bool splitTemplate(const std::string& name, std::string& base, std::vector<std::string>& arguments);

    /** The part after the last "::" that is not inside template brackets. */
    static std::string unqualified(const std::string& name);
    /** The part before that "::" (empty when none). */
    static std::string qualifier(const std::string& name);

    static bool isBuiltin(const std::string& name);
};

} // namespace detail
} // namespace osgIntrospection
