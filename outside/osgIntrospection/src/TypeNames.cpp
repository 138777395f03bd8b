/*
 * Turns compiler type names into the spelling this layer reports, and takes such names apart. A
 * type_info is demangled first and the result then normalized, as throwBadCast does for its
 * message. The splitting functions count bracket depth, so separators inside template arguments or
 * parentheses do not cut a name in the wrong place. No state is kept between calls.
 */
#include "TypeNames.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace osgIntrospection {
namespace detail {

namespace {

// Both spellings must match the demangler's output character for character, including the space in
// "> >"; otherwise the long name stays in place.
const char* const standardString = "std::__cxx11::basic_string<char, std::char_traits<char>, std::allocator<char> >";
const char* const oldStandardString = "std::basic_string<char, std::char_traits<char>, std::allocator<char> >";

void replaceAll(std::string& text, const std::string& from, const std::string& to)
{
    // The search resumes behind the inserted text, so a replacement that contains the searched
    // text cannot loop forever.
    for (std::string::size_type at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

std::string trim(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return std::string();
    const auto last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

/** Position of the last "::" outside template brackets, or npos. */
std::string::size_type lastScope(const std::string& name)
{
    // For "ns::A<b::C>::D" the "::" at 2 is found first, the one at 7 is skipped at depth 1, and
    // the one at 11 wins. That gives "D" as the unqualified name and "ns::A<b::C>" as the
    // qualifier.
    int depth = 0;
    std::string::size_type found = std::string::npos;
    for (std::string::size_type i = 0; i + 1 < name.size(); ++i)
    {
        const char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        else if (depth == 0 && c == ':' && name[i + 1] == ':')
            found = i;
    }
    return found;
}

} // namespace

std::string TypeNames::demangle(const std::type_info& typeInfo)
{
    return demangle(typeInfo.name());
}

std::string TypeNames::demangle(const char* mangled)
{
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer that the caller owns, hence std::free as the
    // deleter. On failure the mangled name itself is returned.
    std::unique_ptr<char, void (*)(void*)> result(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && result ? std::string(result.get()) : std::string(mangled);
}

std::string TypeNames::normalize(const std::string& demangled)
{
    std::string name = demangled;
    replaceAll(name, standardString, "std::string");
    replaceAll(name, oldStandardString, "std::string");
    // Only the last star is split off, and const is dropped on either side of the pointee: "const
    // osg::Node*" and "osg::Node const*" both become "osg::Node *".
    if (!name.empty() && name.back() == '*')
    {
        std::string pointee = trim(name.substr(0, name.size() - 1));
        const std::string constSuffix = " const";
        if (pointee.size() > constSuffix.size() &&
            pointee.compare(pointee.size() - constSuffix.size(), constSuffix.size(), constSuffix) == 0)
            pointee.erase(pointee.size() - constSuffix.size());
        if (pointee.compare(0, 6, "const ") == 0)
            pointee.erase(0, 6);
        name = pointee + " *";
    }
    return name;
}

bool TypeNames::splitTemplate(const std::string& name, std::string& base, std::vector<std::string>& arguments)
{
    const auto open = name.find('<');
    if (open == std::string::npos || name.back() != '>')
        return false;
    base = trim(name.substr(0, open));
    arguments.clear();
    int depth = 0;
    std::string current;
    // The loop stops before the closing '>', so top-level commas are seen at depth 0. "X<>" yields
    // one empty argument, not none.
    for (std::string::size_type i = open + 1; i + 1 < name.size(); ++i)
    {
        const char c = name[i];
        if (c == '<' || c == '(')
            ++depth;
        else if (c == '>' || c == ')')
            --depth;
        if (c == ',' && depth == 0)
        {
            arguments.push_back(trim(current));
            current.clear();
        }
        else
            current += c;
    }
    arguments.push_back(trim(current));
    return true;
}

std::string TypeNames::unqualified(const std::string& name)
{
    const auto at = lastScope(name);
    return at == std::string::npos ? name : name.substr(at + 2);
}

std::string TypeNames::qualifier(const std::string& name)
{
    const auto at = lastScope(name);
    return at == std::string::npos ? std::string() : name.substr(0, at);
}

bool TypeNames::isBuiltin(const std::string& name)
{
    // Whole spellings are compared, so "long" matches but "long int" does not.
    static const char* const builtins[] = {"bool", "char", "signed char", "unsigned char", "short", "unsigned short",
                                           "int", "unsigned int", "long", "unsigned long", "long long",
                                           "unsigned long long", "float", "double", "long double"};
    for (const char* builtin : builtins)
        if (name == builtin)
            return true;
    return false;
}

} // namespace detail
} // namespace osgIntrospection
