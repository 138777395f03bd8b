// Every class osgDB's object wrappers describe becomes a reflected class:
// its direct base is the associate just before it in the wrapper's chain, its
// properties are its serializers in order, typed by the C++ types the
// serializers are instantiated with.

#include "Loaders.h"
#include "SerializerCodec.h"
#include "SerializerProperty.h"
#include "TypeNames.h"

#include <osgIntrospection/Reflection.h>

#include <osg/Notify>
#include <osg/Version>
#include <osgDB/FileUtils>
#include <osgDB/ObjectWrapper>
#include <osgDB/Registry>

#include <algorithm>
#include <cctype>
#include <climits>
#include <set>

namespace osgIntrospection {
namespace detail {

namespace {

typedef osgDB::BaseSerializer Tag;

/** The versions a serializer is valid for are kept protected by osgDB; a
 *  pointer to member named through a derived class reads them lawfully. */
struct SerializerVersions : osgDB::BaseSerializer
{
    static bool current(const osgDB::BaseSerializer& serializer, bool defaultDomain)
    {
        // The member pointer has the type int osgDB::BaseSerializer::*, so it can be applied to a
        // serializer that is not a SerializerVersions.
        const int first = serializer.*(&SerializerVersions::_firstVersion);
        const int last = serializer.*(&SerializerVersions::_lastVersion);
        return isCurrent(first, last, defaultDomain);
    }

    static bool isCurrent(int first, int last, bool defaultDomain)
    {
        // Versions of other domains than OSG's own count apart; there only a
        // removal is known for sure.
        if (!defaultDomain)
            return last == INT_MAX;
        // Both ends are inclusive. A range of 0 to INT_MAX holds for this version, while a last
        // version one below OPENSCENEGRAPH_SOVERSION drops the entry.
        return first <= OPENSCENEGRAPH_SOVERSION && OPENSCENEGRAPH_SOVERSION <= last;
    }
};

/** Loads every serializer plugin found beside OSG's plugins, and those of
 *  the known node kits by name should the search find none. */
void loadSerializerPlugins()
{
    osgDB::Registry* registry = osgDB::Registry::instance();
    // A set, so a plugin present in several directories is loaded once.
    std::set<std::string> libraries;
    const std::string prefix = "osgdb_serializers_";
    for (const std::string& directory : registry->getLibraryFilePathList())
    {
        if (directory.find("osgPlugins") == std::string::npos)
            continue;
        // The kit's name is what stands between the prefix and the first dot: in
        // "osgdb_serializers_osgsim.so" the prefix has 18 characters and the dot is at 24, so 24 -
        // 18 = 6 characters give "osgsim".
        for (const std::string& file : osgDB::getDirectoryContents(directory))
            if (file.compare(0, prefix.size(), prefix) == 0)
                libraries.insert(file.substr(prefix.size(), file.find('.') - prefix.size()));
    }
    static const char* const kits[] = {"osg",      "osganimation", "osgfx",  "osgga",  "osgmanipulator",
                                       "osgparticle", "osgshadow", "osgsim", "osgterrain", "osgtext",
                                       "osgui",    "osgutil",      "osgviewer", "osgvolume"};
    // The fixed names are used only when the search found nothing at all; a partial find is taken
    // as it is.
    if (libraries.empty())
        libraries.insert(std::begin(kits), std::end(kits));
    for (const std::string& kit : libraries)
    {
        const std::string name = registry->createLibraryNameForExtension("serializers_" + kit);
        // A library that fails to load costs only its own classes: the loop warns and goes on. One
        // loaded earlier does not count as a failure.
        if (registry->loadLibrary(name) == osgDB::Registry::NOT_LOADED)
            OSG_WARN << "osgIntrospection: cannot load the serializers " << name << std::endl;
    }
}

/** The wrapper's associates that are current, in order (ending with itself). */
std::vector<std::string> associates(const osgDB::ObjectWrapper& wrapper)
{
    std::vector<std::string> chain;
    // An empty domain is OSG's own, and only there can the version numbers be compared with this
    // build's.
    for (const osgDB::ObjectWrapperAssociate& associate : wrapper.getAssociates())
        if (SerializerVersions::isCurrent(associate._firstVersion, associate._lastVersion, wrapper.getDomain().empty()))
            chain.push_back(associate._name);
    return chain;
}

/** Builds the properties of one wrapper's class. */
class PropertyBuilder
{
public:
    PropertyBuilder(Type& type, const osgDB::ObjectWrapper& wrapper,
                    const osgDB::ObjectWrapperManager::WrapperMap& wrappers)
        : _type(type), _wrappers(wrappers), _defaultDomain(wrapper.getDomain().empty())
    {
        // Kept as a set because fitsClass() only asks for membership; declareBase() is where the
        // order of the chain matters.
        const std::vector<std::string> chain = associates(wrapper);
        _chain.insert(chain.begin(), chain.end());
    }

    void add(osgDB::BaseSerializer& serializer, Tag::Type tag)
    {
        if (!SerializerVersions::current(serializer, _defaultDomain))
            return;
        std::string kind;
        std::vector<std::string> arguments;
        // The dynamic type of the serializer carries its C++ types:
        // "osgDB::PropByValSerializer<osg::Node,bool>" splits into the kind
        // "osgDB::PropByValSerializer" and the arguments "osg::Node" and "bool". A serializer
        // class that is not a template ends here without a property.
        if (!TypeNames::splitTemplate(TypeNames::normalize(TypeNames::demangle(typeid(serializer))), kind, arguments))
            return;
        // The first template argument is the class the serializer casts the object to.
        if (!fitsClass(arguments.front()))
            return;
        // A null from create() means the serializer has no usable generic form, and the class
        // simply lacks that property.
        if (PropertyInfo* property = create(serializer, tag, kind, arguments))
            Reflection::addProperty(_type, property);
    }

private:
    /** A serializer instantiated for a class of another chain would cast our
     *  objects to a class they are not; such entries are left out. */
    bool fitsClass(const std::string& serializerClass) const
    {
        // A class without a wrapper of its own is let through, since the chains cannot tell
        // anything about it; a wrapped class must be in this wrapper's chain.
        return _wrappers.find(serializerClass) == _wrappers.end() || _chain.count(serializerClass) > 0;
    }

    PropertyInfo* create(osgDB::BaseSerializer& serializer, Tag::Type tag, const std::string& kind,
                         const std::vector<std::string>& arguments)
    {
        // Some kinds have only the class as argument, such as the string and matrix serializers;
        // valueClass is then empty and the kind alone selects the codec.
        const std::string valueClass = arguments.size() > 1 ? arguments[1] : std::string();
        if (kind == "osgDB::PropByValSerializer" || kind == "osgDB::PropByRefSerializer" ||
            kind == "osgDB::BitFlagsSerializer")
        {
            // The C++ name is asked first and the tag only when no codec goes by that name. This
            // is the one place where the tag passed to add() is used.
            const SerializerCodec* codec = SerializerCodec::byCppName(valueClass);
            return streamed(serializer, codec ? codec : SerializerCodec::byTag(tag));
        }
        if (kind == "osgDB::StringSerializer")
            return streamed(serializer, SerializerCodec::byTag(Tag::RW_STRING));
        if (kind == "osgDB::MatrixSerializer")
            return streamed(serializer, SerializerCodec::byTag(Tag::RW_MATRIX));
        if (kind == "osgDB::GLenumSerializer")
            return streamed(serializer, SerializerCodec::byTag(Tag::RW_GLENUM));
        if (kind == "osgDB::EnumSerializer")
            return enumeration(serializer, valueClass);
        if (kind == "osgDB::ObjectSerializer")
            return pointer(serializer, valueClass, SerializerProperty::OBJECT_POINTER);
        if (kind == "osgDB::ImageSerializer" && valueClass == "osg::Image")
            return pointer(serializer, valueClass, SerializerProperty::IMAGE_POINTER);
        if (kind == "osgDB::VectorSerializer" || kind == "osgDB::IsAVectorSerializer")
            return vector(serializer, valueClass);
        if (kind == "osgDB::ListSerializer")
            return list(serializer, valueClass);
        // User serializers (custom code) and maps have no faithful generic
        // reading; what users must see of them is declared by hand.
        return nullptr;
    }

    static bool canGet(const osgDB::BaseSerializer& serializer)
    {
        // Either way of reading is enough here. Pointer properties do not use this test, as they
        // depend on the serializer's get alone.
        return serializer.supportsReadWrite() || serializer.supportsGet();
    }

    static bool canSet(const osgDB::BaseSerializer& serializer)
    {
        return serializer.supportsReadWrite() || serializer.supportsSet();
    }

    PropertyInfo* streamed(osgDB::BaseSerializer& serializer, const SerializerCodec* codec)
    {
        // Without a codec the value could not be turned into a Value, so the property is left out.
        if (!codec)
            return nullptr;
        return new SerializerProperty(serializer, SerializerProperty::STREAMED_VALUE, *codec, *codec->type,
                                      canGet(serializer), canSet(serializer));
    }

    PropertyInfo* enumeration(osgDB::BaseSerializer& serializer, const std::string& enumClass)
    {
        // The lookup table supplies the labels; without it the enumeration could not be described.
        osgDB::IntLookup* lookup = serializer.getIntLookup();
        if (!lookup)
            return nullptr;
        // An enumeration passed as a plain integer has no name of its own, so one is made from the
        // class and the property: a property "Mode" of "osg::Foo" declared with int becomes
        // "osg::Foo::Mode".
        const std::string name = enumClass.empty() || TypeNames::isBuiltin(enumClass)
                                     ? _type.getQualifiedName() + "::" + serializer.getName()
                                     : enumClass;
        std::map<int, std::string> labels(lookup->getValueToString().begin(), lookup->getValueToString().end());
        const Type& enumType = Reflection::declareEnum(name, labels);
        // The name may already belong to a type that is not an enumeration, and its values could
        // not travel as int.
        if (!enumType.isEnum())
            return nullptr;
        return new SerializerProperty(serializer, SerializerProperty::STREAMED_VALUE, SerializerCodec::forEnum(enumType),
                                      enumType, canGet(serializer), canSet(serializer));
    }

    PropertyInfo* pointer(osgDB::BaseSerializer& serializer, const std::string& pointeeClass,
                          SerializerProperty::Access access)
    {
        if (pointeeClass.empty())
            return nullptr;
        // Declaring the pointee here lets a property point to a class whose own wrapper comes
        // later in the map or does not exist.
        const Type& pointerType = Reflection::getPointerType(Reflection::declareClass(pointeeClass));
        // Only the type is filled in: pointers go through the serializer's get and set, so no
        // stream function is called. For the same reason the two flags below ask for supportsGet()
        // and supportsSet() and not for stream support.
        SerializerCodec codec;
        codec.type = &pointerType;
        return new SerializerProperty(serializer, access, codec, pointerType, serializer.supportsGet(),
                                      serializer.supportsSet());
    }

    PropertyInfo* vector(osgDB::BaseSerializer& serializer, const std::string& containerClass)
    {
        // This check is what allows SerializerProperty to use an unchecked cast to
        // VectorBaseSerializer later.
        auto* vectorSerializer = dynamic_cast<osgDB::VectorBaseSerializer*>(&serializer);
        if (!vectorSerializer)
            return nullptr;
        const SerializerCodec* codec = nullptr;
        if (vectorSerializer->getElementType() == Tag::RW_OBJECT)
        {
            // Two templates are peeled off: "std::vector<osg::ref_ptr<osg::Node>>" gives
            // "osg::ref_ptr<osg::Node>", and that gives "osg::Node". Items held in another way
            // than by osg::ref_ptr find no codec and the property is dropped.
            std::string itemClass = firstArgument(containerClass);
            std::string refPtr;
            std::vector<std::string> pointee;
            if (TypeNames::splitTemplate(itemClass, refPtr, pointee) && refPtr == "osg::ref_ptr")
                codec = SerializerCodec::forObjectItems(pointee.front());
        }
        else
            codec = SerializerCodec::byTag(vectorSerializer->getElementType());
        // Items are read and written by bare address, so the sizes must agree: a codec for 12-byte
        // items on a vector of 16-byte elements would misread them.
        if (!codec || !codec->readItem || codec->itemSize != vectorSerializer->getElementSize())
            return nullptr;
        return new SerializerProperty(serializer, SerializerProperty::VECTOR_ITEMS, *codec, *codec->type,
                                      canGet(serializer), canSet(serializer));
    }

    PropertyInfo* list(osgDB::BaseSerializer& serializer, const std::string& containerClass)
    {
        // List items pass through the stream and not by address, so the codec is found by the
        // item's C++ name and no element size is compared.
        const SerializerCodec* codec = SerializerCodec::byCppName(firstArgument(containerClass));
        if (!codec)
            return nullptr;
        return new SerializerProperty(serializer, SerializerProperty::STREAMED_LIST, *codec, *codec->type,
                                      canGet(serializer), canSet(serializer));
    }

    static std::string firstArgument(const std::string& templateName)
    {
        std::string base;
        std::vector<std::string> arguments;
        // An empty string stands for a name that is not a template.
        return TypeNames::splitTemplate(templateName, base, arguments) ? arguments.front() : std::string();
    }

    Type& _type;
    const osgDB::ObjectWrapperManager::WrapperMap& _wrappers;
    bool _defaultDomain;
    std::set<std::string> _chain;
};

void declareClass(const std::string& name, osgDB::ObjectWrapper& wrapper)
{
    Type& type = Reflection::declareClass(name);
    // The factory holds its own reference, so the wrapper lives as long as the factory may be
    // called. The type is captured by address and must stay where it is.
    osg::ref_ptr<osgDB::ObjectWrapper> creator = &wrapper;
    const Type* self = &type;
    Reflection::setFactory(type, [creator, self] {
        osg::Object* object = creator->createInstance();
        // A wrapper that creates no instance makes the factory return an empty Value instead of a
        // null object.
        return object ? Value::owning(object, Reflection::getPointerType(*self)) : Value();
    });
}

void declareBase(const std::string& name, const osgDB::ObjectWrapper& wrapper)
{
    const std::vector<std::string> chain = associates(wrapper);
    // For the chain osg::Object, osg::Node, osg::Group and the name osg::Group, the search stops
    // at the third entry and the base is osg::Node. A name not found leaves the iterator at the
    // end, so the step back lands on the last entry. An empty chain has its end equal to its
    // beginning and gives no base.
    auto self = std::find(chain.begin(), chain.end(), name);
    // The class just before the wrapper's own in its chain; a chain that does
    // not name the class itself ends with its base.
    if (self == chain.begin())
        return;
    const std::string& base = *(self - 1);
    if (base != name)
        Reflection::addBaseType(Reflection::declareClass(name), Reflection::declareClass(base));
}

} // namespace

// Runs in passes over the wrapper map: first the classes, then their bases, then the properties.
// By the time properties are built, the wrapped classes they may point to exist and have their
// factories.
void declareSerializerTypes()
{
    // Loading a plugin registers its wrappers, so this must come before the map is walked.
    loadSerializerPlugins();
    const osgDB::ObjectWrapperManager::WrapperMap& wrappers =
        osgDB::Registry::instance()->getObjectWrapperManager()->getWrapperMap();
    for (const auto& entry : wrappers)
        declareClass(entry.first, *entry.second);
    for (const auto& entry : wrappers)
        declareBase(entry.first, *entry.second);
    linkOsgTypeInfos();
    for (const auto& entry : wrappers)
    {
        osgDB::ObjectWrapper& wrapper = *entry.second;
        // Asking for the class again by name gives the type declared in the first pass, which the
        // builder then fills.
        PropertyBuilder builder(Reflection::declareClass(entry.first), wrapper, wrappers);
        const osgDB::ObjectWrapper::SerializerList& serializers = wrapper.getSerializerList();
        const osgDB::ObjectWrapper::TypeList& tags = wrapper.getTypeList();
        // Serializers and tags are parallel lists matched by index. Where the tags run out,
        // RW_UNDEFINED is passed, which matters only to the kinds that fall back on the tag.
        for (std::size_t i = 0; i < serializers.size(); ++i)
            builder.add(*serializers[i], i < tags.size() ? tags[i] : Tag::RW_UNDEFINED);
    }
}

} // namespace detail
} // namespace osgIntrospection
