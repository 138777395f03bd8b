#pragma once

#include <osgIntrospection/Type.h>
#include <osgIntrospection/Value.h>

#include <functional>
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

namespace osg {
class Referenced;
}

namespace osgIntrospection {

/** The registry of reflected types.
 *
 *  initialize() loads every object wrapper osgDB's serializer plugins offer
 *  (osg, osgText, osgParticle, osgSim, osgFX, ...) and turns them into types
 *  with their properties, then adds what we declare by hand where the
 *  serializers hide what a user must see. Lookups are hash-map fast and never
 *  throw: an unknown name or type_info gives the undefined type.
 *
 *  The second half is the declaration API used by ClassReflector and
 *  EnumReflector (and by the libraries that reflect their own classes). */
class Reflection
{
public:
    /** Loads everything; later calls do nothing. Queries and declarations
     *  initialize on first use too. */
    static void initialize();

    /** Runs `declarations` once everything is loaded: at the first query or
     *  declaration, or at once when that has happened. A library that
     *  reflects its own classes so declares them without making a program
     *  that never asks read every serializer plugin. */
    static void declareWhenLoaded(std::function<void()> declarations);

    static const Type& getType(const std::type_info& typeInfo);
    static const Type& getType(const std::string& qualifiedName);
    /** The reflected class of an object's dynamic type: by its type_info, or
     *  else, for an osg::Object, by its "library::class" name. Finds more than
     *  getType(typeid(*object)) does (subclasses of our own keeping OSG's name). */
    static const Type& getObjectType(const osg::Referenced* object);

    /** Every defined type (a snapshot). */
    static std::vector<const Type*> getTypes();

    /** `value` as `type`, converted through the layer; throws Exception. */
    static Value convert(const Value& value, const Type& type);

    // --- declaration API -------------------------------------------------

    /** The class of that name, created when new; `typeInfo` (optional) links
     *  the C++ class to it. A class only named so far (a placeholder) becomes
     *  the declared one. */
    static Type& declareClass(const std::string& qualifiedName, const std::type_info* typeInfo = nullptr);

    /** A plain value type; its instances default-construct through `factory`. */
    static Type& declareAtomic(const std::string& qualifiedName, const std::type_info* typeInfo,
                               std::function<Value()> factory);

    /** An enumeration with its labels (merged into any already known). Values
     *  converted to it are made by `fromInteger`; without one they are kept
     *  as int standing for the enumeration. */
    static Type& declareEnum(const std::string& qualifiedName, const std::map<int, std::string>& labels,
                             const std::type_info* typeInfo = nullptr,
                             std::function<Value(long long)> fromInteger = {});

    /** "<class> *" for a class. */
    static const Type& getPointerType(const Type& classType);

    static void addBaseType(Type& type, const Type& base);
    /** Takes ownership; a property of the same name declared before is replaced. */
    static void addProperty(Type& type, PropertyInfo* property);
    static void setFactory(Type& type, std::function<Value()> factory);
    static void setAbstract(Type& type, bool abstract);
    /** How integers and floating-point numbers become values of this type. */
    static void setNumberConversions(Type& type, std::function<Value(long long)> fromInteger,
                                     std::function<Value(double)> fromFloating);
    /** Another name the type is found by ("osg::Vec3" for "osg::Vec3f"). */
    static void addAlias(const std::string& alias, const Type& type);
    static void linkTypeInfo(const Type& type, const std::type_info& typeInfo);

    /** A conversion between two stored C++ types, used by convertTo and variant_cast. */
    static void addConverter(const std::type_info& from, const std::type_info& to,
                             std::function<Value(const Value&)> converter);

    template<class From, class To>
    static void addConverter(std::function<To(const From&)> converter)
    {
        addConverter(typeid(From), typeid(To),
                     [converter](const Value& value) { return Value(converter(*value.getIf<From>())); });
    }

    /** A plain value type for C++ type T, default-constructed on createInstance. */
    template<class T>
    static Type& declareAtomic(const std::string& qualifiedName)
    {
        return declareAtomic(qualifiedName, &typeid(T), [] { return Value(T()); });
    }

private:
    static void ensureInitialized();
    static Type* findType(const std::string& qualifiedName);
    static Type& addType(const std::string& qualifiedName, Type::Kind kind);
    static const Type& undefinedType();
    static Value convertPointer(const Value& value, const Type& type);
};

} // namespace osgIntrospection
