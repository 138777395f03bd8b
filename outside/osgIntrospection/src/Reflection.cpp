/*
 * Keeps the process-wide registry of reflected types, answers lookups by name, type_info or
 * object, and converts values between types. The first lookup or type declaration triggers
 * initialize, which declares the value types, then what osgDB's wrappers offer, then further OSG
 * properties, and last the queued declarations. One recursive mutex guards the registry, because
 * lookups and declarations call each other while holding it. An unknown name yields an undefined
 * placeholder type instead of an error, whereas a conversion that cannot be done throws.
 */
#include <osgIntrospection/Reflection.h>

#include "Loaders.h"
#include "TypeNames.h"

#include <osg/Notify>
#include <osg/Object>

#include <mutex>
#include <typeindex>
#include <unordered_map>
#include <unordered_set>

namespace osgIntrospection {

namespace {

struct TypePairHash
{
    std::size_t operator()(const std::pair<std::type_index, std::type_index>& pair) const
    {
        // Multiplying only the first hash makes the order count, so that the converters from A to
        // B and from B to A usually land in different buckets.
        return pair.first.hash_code() * 31u ^ pair.second.hash_code();
    }
};

/** Everything the layer knows. Never destroyed: types hold references to
 *  osgDB's wrappers and serializers, whose code lives in plugins that osgDB
 *  unloads at exit, so releasing them then would call into unloaded code. */
struct Registry
{
    enum State
    {
        FRESH,
        LOADING,
        READY
    };

    // Recursive because locked functions call other locked ones, for example declareClass calls
    // linkTypeInfo, and initialize runs declarations that come back into this class.
    std::recursive_mutex mutex;
    State state = FRESH;
    // Owns the defined types in the order they were added. Entries are not removed, so plain
    // pointers to them, as held by the maps below and by lambdas, stay valid.
    std::vector<std::unique_ptr<Type>> types;
    // Several names may lead to one type, through addAlias or the compiler's spelling added by
    // linkTypeInfo.
    std::unordered_map<std::string, Type*> byName;
    std::unordered_map<std::type_index, Type*> byTypeInfo;
    // Remembers type_infos whose name matched nothing. It has to be emptied whenever a new name
    // appears, or a type declared later would not be found through its type_info.
    std::unordered_set<std::type_index> unknownTypeInfos;
    // Placeholders for unknown names, kept so that asking twice for the same name returns the same
    // object. They stay out of types and thus out of getTypes.
    std::unordered_map<std::string, std::unique_ptr<Type>> undefinedByName;
    std::unordered_map<std::pair<std::type_index, std::type_index>, std::function<Value(const Value&)>, TypePairHash>
        converters;
    std::vector<std::function<void()>> laterDeclarations;
};

Registry& registry()
{
    // Allocated once and left alive on purpose; a static object would be destroyed at exit.
    static Registry* instance = new Registry;
    return *instance;
}

typedef std::lock_guard<std::recursive_mutex> Lock;

void runStep(const char* what, void (*step)())
{
    // A failing step is logged and the next one still runs, so one bad wrapper does not cost the
    // application the types declared elsewhere.
    try
    {
        step();
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "osgIntrospection: " << what << " failed: " << error.what() << std::endl;
    }
}

void runDeclarations(const std::function<void()>& declarations)
{
    try
    {
        declarations();
    }
    catch (const std::exception& error)
    {
        OSG_WARN << "osgIntrospection: declarations failed: " << error.what() << std::endl;
    }
}

} // namespace

void Reflection::initialize()
{
    Registry& r = registry();
    Lock lock(r.mutex);
    if (r.state != Registry::FRESH)
        return;
    // Set before the steps run, because functions such as declareClass call ensureInitialized
    // themselves. Were the state still FRESH, they would start initialize again without end.
    r.state = Registry::LOADING;
    runStep("declaring the value types", &detail::declareValueTypes);
    runStep("reading osgDB's object wrappers", &detail::declareSerializerTypes);
    runStep("declaring the OSG properties serializers hide", &detail::declareOsgProperties);
    // by index: a declaration may ask for more
    for (std::size_t i = 0; i < r.laterDeclarations.size(); ++i)
        runDeclarations(r.laterDeclarations[i]);
    r.laterDeclarations.clear();
    // From here on declareWhenLoaded runs declarations at once instead of queuing them.
    r.state = Registry::READY;
}

// Does not start the loading itself: in the FRESH state the declarations wait until something
// else, such as a lookup, calls initialize.
void Reflection::declareWhenLoaded(std::function<void()> declarations)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    if (r.state == Registry::READY)
        runDeclarations(declarations);
    else
        r.laterDeclarations.push_back(std::move(declarations));
}

void Reflection::ensureInitialized()
{
    // The functions here that call this take the lock first, so a second thread waits until
    // loading is over, while the loading thread itself gets through in the LOADING state.
    if (registry().state == Registry::FRESH)
        initialize();
}

const Type& Reflection::undefinedType()
{
    return getType(std::string());
}

// Expects the caller to hold the lock. Pointer types are made on demand: "osg::Node *" is not in
// the map at first, so the suffix is cut off, "osg::Node" is found, and getPointerType adds the
// pointer type under the full name. Only classes qualify, so "osg::Node * *" gives null.
Type* Reflection::findType(const std::string& qualifiedName)
{
    Registry& r = registry();
    auto found = r.byName.find(qualifiedName);
    if (found != r.byName.end())
        return found->second;
    const std::string pointerSuffix = " *";
    if (qualifiedName.size() > pointerSuffix.size() &&
        qualifiedName.compare(qualifiedName.size() - pointerSuffix.size(), pointerSuffix.size(), pointerSuffix) == 0)
    {
        Type* pointee = findType(qualifiedName.substr(0, qualifiedName.size() - pointerSuffix.size()));
        if (pointee && pointee->isClass())
            return const_cast<Type*>(&getPointerType(*pointee));
    }
    return nullptr;
}

Type& Reflection::addType(const std::string& qualifiedName, Type::Kind kind)
{
    Registry& r = registry();
    r.types.push_back(std::unique_ptr<Type>(new Type(qualifiedName, kind)));
    Type& type = *r.types.back();
    r.byName[qualifiedName] = &type;
    // The new name may match a type_info that failed before, so the failures are forgotten.
    r.unknownTypeInfos.clear();
    return type;
}

const Type& Reflection::getType(const std::type_info& typeInfo)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    ensureInitialized();
    auto found = r.byTypeInfo.find(typeInfo);
    if (found != r.byTypeInfo.end())
        return *found->second;
    const std::string name = detail::TypeNames::normalize(detail::TypeNames::demangle(typeInfo));
    // First meeting with this type_info: try its normalized name, and on success store the link so
    // that the next call ends at the map lookup above.
    if (r.unknownTypeInfos.count(typeInfo) == 0)
    {
        if (Type* type = findType(name))
        {
            r.byTypeInfo[typeInfo] = type;
            if (!type->_typeInfo)
                type->_typeInfo = &typeInfo;
            return *type;
        }
        r.unknownTypeInfos.insert(typeInfo);
    }
    // No type bears this name, so this ends in the placeholder made by the other overload.
    return getType(name.empty() ? std::string("?") : name);
}

const Type& Reflection::getType(const std::string& qualifiedName)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    ensureInitialized();
    if (Type* type = findType(qualifiedName))
        return *type;
    // A placeholder is not turned into a real type later. Once the name is declared, findType
    // wins, but references handed out earlier still show the undefined type.
    std::unique_ptr<Type>& undefined = r.undefinedByName[qualifiedName];
    if (!undefined)
        undefined.reset(new Type(qualifiedName, Type::UNDEFINED));
    return *undefined;
}

const Type& Reflection::getObjectType(const osg::Referenced* object)
{
    if (!object)
        return undefinedType();
    // typeid on the dereferenced object gives its dynamic class, so an osg::Group held as
    // osg::Referenced is looked up as osg::Group.
    const Type& byTypeInfo = getType(typeid(*object));
    if (byTypeInfo.isClass())
        return byTypeInfo;
    // A class of no reflected type_info may still name itself through
    // META_Object: a typedef'd template, or a subclass keeping its base's name.
    if (const osg::Object* osgObject = dynamic_cast<const osg::Object*>(object))
    {
        const Type& byName = getType(std::string(osgObject->libraryName()) + "::" + osgObject->className());
        if (byName.isClass())
            return byName;
    }
    // Undefined, or not a class, at this point; convertPointer uses its name in the error message.
    return byTypeInfo;
}

// Returns a snapshot in the order of adding, with pointer types included. A type with several
// aliases appears once.
std::vector<const Type*> Reflection::getTypes()
{
    Registry& r = registry();
    Lock lock(r.mutex);
    ensureInitialized();
    std::vector<const Type*> types;
    types.reserve(r.types.size());
    for (const auto& type : r.types)
        types.push_back(type.get());
    return types;
}

// Tries the cheapest way first: same type, pointer rules, same C++ type under another name,
// integer, floating point, and at last a registered converter. The first way that applies decides
// the result, so the order matters.
Value Reflection::convert(const Value& value, const Type& type)
{
    if (value.isEmpty())
        throw Exception("cannot convert an empty value to " + type.getQualifiedName());
    const Type& source = value.getType();
    if (!type.isDefined())
        throw Exception("cannot convert " + source.getQualifiedName() + " to the undefined type \"" +
                        type.getQualifiedName() + "\"");
    if (&source == &type)
        return value;
    if (type.isPointer())
        return convertPointer(value, type);

    const std::type_info& stored = value.getStoredTypeInfo();
    // The stored C++ type is already right, so only the reported type changes. Enumerations go on
    // to _fromInteger, which decides how their values are stored.
    if (type._typeInfo && *type._typeInfo == stored && !type.isEnum())
        return Value::withType(value, type);
    long long integer = 0;
    double floating = 0.0;
    if (type._fromInteger && value.toInteger(integer))
        return type._fromInteger(integer);
    if (type._fromFloating && value.toFloating(floating))
        return type._fromFloating(floating);
    if (type._typeInfo)
    {
        Registry& r = registry();
        std::function<Value(const Value&)> converter;
        {
            Lock lock(r.mutex);
            // Looks for exactly this pair of stored and target type; converters are not chained.
            auto found = r.converters.find(std::make_pair(std::type_index(stored), std::type_index(*type._typeInfo)));
            if (found != r.converters.end())
                converter = found->second;
        }
        // Works on a copy taken under the lock, so the converter runs after that lock is released,
        // even if another thread replaces the entry meanwhile.
        if (converter)
            return converter(value);
    }
    throw Exception("cannot convert " + source.getQualifiedName() + " to " + type.getQualifiedName());
}

Value Reflection::convertPointer(const Value& value, const Type& type)
{
    const std::string failure = "cannot convert " + value.getType().getQualifiedName() + " to " + type.getQualifiedName();
    if (!value.isPointer())
        throw Exception(failure + ": not a pointer");
    // Null fits every pointer type, as there is no object whose class could be checked.
    if (value.isNullPointer())
        return Value::pointer(nullptr, type);
    osg::Referenced* object = value.getReferenced();
    if (!object)
        throw Exception(failure + ": it does not point to a reference-counted object");
    const Type& pointee = type.getPointedType();
    // Any object that got this far is an osg::Referenced, so that target needs no reflected class.
    // For others the object's real class counts, not the declared one: an "osg::Node *" that
    // points to an osg::Group converts to "osg::Group *".
    if (pointee.getQualifiedName() != "osg::Referenced")
    {
        const Type& dynamicType = getObjectType(object);
        if (!dynamicType.isDefined())
            throw Exception(failure + ": the object's class " + dynamicType.getQualifiedName() + " is not reflected");
        if (!dynamicType.isSubTypeOf(pointee))
            throw Exception(failure + ": the object is a " + dynamicType.getQualifiedName());
    }
    // Keeps the kind of ownership, so that a value which holds a reference does not lose it by
    // being converted.
    return value.isOwningPointer() ? Value::owning(object, type) : Value::pointer(object, type);
}

// --- declaration API -------------------------------------------------------

Type& Reflection::declareClass(const std::string& qualifiedName, const std::type_info* typeInfo)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    ensureInitialized();
    auto found = r.byName.find(qualifiedName);
    // A name already known is reused, so declaring a class again adds to the same Type. On a clash
    // of kinds the existing type comes back unchanged, with a warning.
    Type& type = found != r.byName.end() ? *found->second : addType(qualifiedName, Type::CLASS);
    if (!type.isClass())
    {
        OSG_WARN << "osgIntrospection: " << qualifiedName << " is declared as a class but is not one" << std::endl;
    }
    else if (typeInfo)
        linkTypeInfo(type, *typeInfo);
    return type;
}

Type& Reflection::declareAtomic(const std::string& qualifiedName, const std::type_info* typeInfo,
                                std::function<Value()> factory)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    ensureInitialized();
    auto found = r.byName.find(qualifiedName);
    Type& type = found != r.byName.end() ? *found->second : addType(qualifiedName, Type::ATOMIC);
    if (typeInfo)
        linkTypeInfo(type, *typeInfo);
    if (factory)
        type._factory = std::move(factory);
    type._abstract = 0;
    return type;
}

Type& Reflection::declareEnum(const std::string& qualifiedName, const std::map<int, std::string>& labels,
                              const std::type_info* typeInfo, std::function<Value(long long)> fromInteger)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    ensureInitialized();
    auto found = r.byName.find(qualifiedName);
    Type& type = found != r.byName.end() ? *found->second : addType(qualifiedName, Type::ENUMERATION);
    if (!type.isEnum())
    {
        OSG_WARN << "osgIntrospection: " << qualifiedName << " is declared as an enumeration but is not one"
                 << std::endl;
        return type;
    }
    // Labels are merged: new numbers are added, and a number declared before takes the newer
    // label.
    for (const auto& label : labels)
        type._labels[label.first] = label.second;
    if (typeInfo)
        linkTypeInfo(type, *typeInfo);
    if (fromInteger)
        type._fromInteger = std::move(fromInteger);
    else if (!type._fromInteger)
    {
        // The default keeps the number as an int that is reported as this enumeration. Capturing
        // the plain pointer is fine because the registry does not delete types.
        const Type* self = &type;
        type._fromInteger = [self](long long integer) {
            return Value::withType(Value(static_cast<int>(integer)), *self);
        };
    }
    const Type* self = &type;
    type._factory = [self] {
        // The map is sorted, so the default is the lowest labelled number: 2 for the labels 2 and
        // 5, or 0 without labels. The labels are read at the time of the call, so later additions
        // count.
        return self->_fromInteger(self->_labels.empty() ? 0 : self->_labels.begin()->first);
    };
    type._abstract = 0;
    return type;
}

const Type& Reflection::getPointerType(const Type& classType)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    // The pointer type is cached in the class, so there is one per class and convert can compare
    // types by address.
    if (classType._pointer)
        return *classType._pointer;
    Type& pointer = addType(classType.getQualifiedName() + " *", Type::POINTER);
    pointer._pointee = &classType;
    pointer._abstract = 0;
    const_cast<Type&>(classType)._pointer = &pointer;
    return pointer;
}

void Reflection::addBaseType(Type& type, const Type& base)
{
    Lock lock(registry().mutex);
    if (&base == &type)
        return;
    // Declaring a type as its own base or naming a base twice has no effect; otherwise the order
    // of declaration is kept.
    for (const Type* existing : type._bases)
        if (existing == &base)
            return;
    type._bases.push_back(&base);
}

void Reflection::addProperty(Type& type, PropertyInfo* property)
{
    // Takes ownership at once; property must not be null.
    std::unique_ptr<PropertyInfo> owned(property);
    Lock lock(registry().mutex);
    for (std::size_t i = 0; i < type._ownedProperties.size(); ++i)
    {
        if (type._ownedProperties[i]->getName() == property->getName())
        {
            // A property of the same name is replaced and destroyed, so pointers to the old one
            // end here. Both vectors are parallel and must lose the same index. The new one goes
            // to the end: adding A to A, B leaves B, A.
            type._ownedProperties.erase(type._ownedProperties.begin() + static_cast<std::ptrdiff_t>(i));
            type._properties.erase(type._properties.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    property->_declaringType = &type;
    type._properties.push_back(property);
    type._ownedProperties.push_back(std::move(owned));
}

void Reflection::setFactory(Type& type, std::function<Value()> factory)
{
    Lock lock(registry().mutex);
    type._factory = std::move(factory);
}

void Reflection::setAbstract(Type& type, bool abstract)
{
    Lock lock(registry().mutex);
    type._abstract = abstract ? 1 : 0;
}

void Reflection::setNumberConversions(Type& type, std::function<Value(long long)> fromInteger,
                                      std::function<Value(double)> fromFloating)
{
    Lock lock(registry().mutex);
    // Both are replaced together; an empty function turns that way of converting off in convert.
    type._fromInteger = std::move(fromInteger);
    type._fromFloating = std::move(fromFloating);
}

void Reflection::addAlias(const std::string& alias, const Type& type)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    // emplace leaves a name that is already taken with its first type.
    r.byName.emplace(alias, const_cast<Type*>(&type));
    r.unknownTypeInfos.clear();
}

void Reflection::linkTypeInfo(const Type& type, const std::type_info& typeInfo)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    // The latest declaration wins for this type_info, while the type keeps the first type_info it
    // was given, which convert compares with.
    r.byTypeInfo[typeInfo] = const_cast<Type*>(&type);
    r.unknownTypeInfos.erase(typeInfo);
    // The compiler's spelling finds the type too (a typedef'd template, a
    // nested class a wrapper names otherwise).
    r.byName.emplace(detail::TypeNames::normalize(detail::TypeNames::demangle(typeInfo)), const_cast<Type*>(&type));
    if (!type._typeInfo)
        const_cast<Type&>(type)._typeInfo = &typeInfo;
}

void Reflection::addConverter(const std::type_info& from, const std::type_info& to,
                              std::function<Value(const Value&)> converter)
{
    Registry& r = registry();
    Lock lock(r.mutex);
    // A second converter for the same pair replaces the first.
    r.converters[std::make_pair(std::type_index(from), std::type_index(to))] = std::move(converter);
}

} // namespace osgIntrospection
