/*
 * Registers enumeration E under a name as soon as it is constructed, with no labels yet. Each
 * value() call then declares the same name again with one label, relying on declareEnum to merge
 * it with those already known.
 */
#pragma once

#include <osgIntrospection/Reflection.h>

#include <string>

namespace osgIntrospection {

/** Declares the reflected enumeration for C++ enumeration E:
 *
 *      EnumReflector<osg::Material::Face>("osg::Material::Face")
 *          .value("FRONT", osg::Material::FRONT)
 *          .value("BACK", osg::Material::BACK);
 */
template<class E>
class EnumReflector
{
public:
    explicit EnumReflector(const std::string& qualifiedName) : _name(qualifiedName) { declare({}); }

    EnumReflector& value(const std::string& label, E value)
    {
        declare({{static_cast<int>(value), label}});
        return *this;
    }

    const Type& getType() const { return Reflection::getType(_name); }

private:
    void declare(const std::map<int, std::string>& labels)
    {
        // The converter makes integers become real E values instead of ints standing for the
        // enumeration.
        Reflection::declareEnum(_name, labels, &typeid(E),
                                [](long long integer) { return Value(static_cast<E>(integer)); });
    }

    std::string _name;
};

} // namespace osgIntrospection
