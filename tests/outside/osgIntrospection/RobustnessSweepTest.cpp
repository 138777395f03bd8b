// Every property of every object reachable in the sample scenes, and of an
// instance of every class osgDB can create, is read, and every writable one
// written back with the value read: nothing but the layer's Exception may
// escape, every value must read back the same, and the scenes must come out
// of OSG's own writer unchanged. A value of a stored type the comparison
// does not know fails the sweep: it must be added to the comparison.

#include <osgIntrospection/Reflection.h>

#include <support/TestPaths.h>

#include <gtest/gtest.h>

#include <osg/BoundingBox>
#include <osg/BoundingSphere>
#include <osg/Geode>
#include <osg/Matrixd>
#include <osg/Matrixf>
#include <osg/Plane>
#include <osg/Quat>
#include <osg/Vec2b>
#include <osg/Vec2i>
#include <osg/Vec2s>
#include <osg/Vec2ub>
#include <osg/Vec2ui>
#include <osg/Vec2us>
#include <osg/Vec3b>
#include <osg/Vec3i>
#include <osg/Vec3s>
#include <osg/Vec3ub>
#include <osg/Vec3ui>
#include <osg/Vec3us>
#include <osg/Vec4b>
#include <osg/Vec4i>
#include <osg/Vec4s>
#include <osg/Vec4ub>
#include <osg/Vec4ui>
#include <osg/Vec4us>
#include <osg/NodeVisitor>
#include <osgDB/ReadFile>
#include <osgParticle/range>
#include <osgText/String>
#include <osgDB/Registry>

#include <cstdlib>
#include <cxxabi.h>
#include <set>
#include <sstream>

using namespace osgIntrospection;

namespace {

/** The nodes, drawables, state sets and state attributes of a scene: what the
 *  scene tree offers; the sweep then follows every pointer property from them. */
class Gather : public osg::NodeVisitor
{
public:
    Gather() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

    void apply(osg::Node& node) override
    {
        add(&node);
        traverse(node);
    }

    void apply(osg::Geode& geode) override
    {
        add(&geode);
        for (unsigned int i = 0; i < geode.getNumDrawables(); ++i)
            add(geode.getDrawable(i));
        traverse(geode);
    }

    std::vector<osg::Object*> objects;

private:
    void add(osg::Object* object)
    {
        objects.push_back(object);
        if (osg::Node* node = dynamic_cast<osg::Node*>(object))
        {
            if (osg::StateSet* stateSet = node->getStateSet())
            {
                objects.push_back(stateSet);
                for (const auto& attribute : stateSet->getAttributeList())
                    objects.push_back(attribute.second.first.get());
                for (const auto& unit : stateSet->getTextureAttributeList())
                    for (const auto& attribute : unit)
                        objects.push_back(attribute.second.first.get());
            }
        }
    }
};

/** The object as OSG's text format writes it. */
std::string asText(const osg::Object& object)
{
    std::ostringstream text;
    osgDB::ReaderWriter* writer = osgDB::Registry::instance()->getReaderWriterForExtension("osgt");
    if (!writer)
        return std::string();
    osg::ref_ptr<osgDB::Options> ascii = new osgDB::Options;
    ascii->setPluginStringData("fileType", "Ascii");
    if (const osg::Node* node = dynamic_cast<const osg::Node*>(&object))
        writer->writeNode(*node, text, ascii.get());
    else
        writer->writeObject(object, text, ascii.get());
    return text.str();
}

/** The first line where two texts differ, for a readable failure. */
std::string firstDifference(const std::string& expected, const std::string& actual)
{
    std::istringstream left(expected);
    std::istringstream right(actual);
    std::string a, b;
    for (int line = 1;; ++line)
    {
        const bool moreLeft = static_cast<bool>(std::getline(left, a));
        const bool moreRight = static_cast<bool>(std::getline(right, b));
        if (!moreLeft && !moreRight)
            return std::string();
        if (a != b || moreLeft != moreRight)
            return "line " + std::to_string(line) + ": \"" + a + "\" became \"" + b + "\"";
    }
}

/** The result of comparing two values of one stored type. */
enum class Comparison
{
    Same,
    Different,
    /** A stored type the test does not know how to compare. */
    Unknown
};

template<class T>
bool compareAs(const Value& a, const Value& b, Comparison& result)
{
    const T* left = a.getIf<T>();
    const T* right = b.getIf<T>();
    if (!left || !right)
        return false;
    result = *left == *right ? Comparison::Same : Comparison::Different;
    return true;
}

/** Particle ranges have no equality of their own: both ends must match. */
template<class T>
bool compareRange(const Value& a, const Value& b, Comparison& result)
{
    const osgParticle::range<T>* left = a.getIf<osgParticle::range<T>>();
    const osgParticle::range<T>* right = b.getIf<osgParticle::range<T>>();
    if (!left || !right)
        return false;
    result = left->minimum == right->minimum && left->maximum == right->maximum ? Comparison::Same
                                                                                 : Comparison::Different;
    return true;
}

/** A text string is its character codes. */
bool compareText(const Value& a, const Value& b, Comparison& result)
{
    const osgText::String* left = a.getIf<osgText::String>();
    const osgText::String* right = b.getIf<osgText::String>();
    if (!left || !right)
        return false;
    result = static_cast<const osgText::VectorUInt&>(*left) == static_cast<const osgText::VectorUInt&>(*right)
                 ? Comparison::Same
                 : Comparison::Different;
    return true;
}

/** Whether two values read from one property are equal, for every value
 *  type the reflection layer stores for the properties of OSG's classes. */
Comparison compareValues(const Value& a, const Value& b)
{
    if (a.getStoredTypeInfo() != b.getStoredTypeInfo())
        return Comparison::Different;
    if (a.isPointer())
        return a.getAddress() == b.getAddress() ? Comparison::Same : Comparison::Different;
    Comparison result = Comparison::Unknown;
    compareAs<bool>(a, b, result) || compareAs<char>(a, b, result) || compareAs<signed char>(a, b, result) ||
        compareAs<unsigned char>(a, b, result) || compareAs<short>(a, b, result) ||
        compareAs<unsigned short>(a, b, result) || compareAs<int>(a, b, result) ||
        compareAs<unsigned int>(a, b, result) || compareAs<long>(a, b, result) ||
        compareAs<unsigned long>(a, b, result) || compareAs<long long>(a, b, result) ||
        compareAs<unsigned long long>(a, b, result) || compareAs<float>(a, b, result) ||
        compareAs<double>(a, b, result) || compareAs<std::string>(a, b, result) ||
        compareAs<osg::Vec2f>(a, b, result) || compareAs<osg::Vec3f>(a, b, result) ||
        compareAs<osg::Vec4f>(a, b, result) || compareAs<osg::Vec2d>(a, b, result) ||
        compareAs<osg::Vec3d>(a, b, result) || compareAs<osg::Vec4d>(a, b, result) ||
        compareAs<osg::Vec2b>(a, b, result) || compareAs<osg::Vec3b>(a, b, result) ||
        compareAs<osg::Vec4b>(a, b, result) || compareAs<osg::Vec2ub>(a, b, result) ||
        compareAs<osg::Vec3ub>(a, b, result) || compareAs<osg::Vec4ub>(a, b, result) ||
        compareAs<osg::Vec2s>(a, b, result) || compareAs<osg::Vec3s>(a, b, result) ||
        compareAs<osg::Vec4s>(a, b, result) || compareAs<osg::Vec2us>(a, b, result) ||
        compareAs<osg::Vec3us>(a, b, result) || compareAs<osg::Vec4us>(a, b, result) ||
        compareAs<osg::Vec2i>(a, b, result) || compareAs<osg::Vec3i>(a, b, result) ||
        compareAs<osg::Vec4i>(a, b, result) || compareAs<osg::Vec2ui>(a, b, result) ||
        compareAs<osg::Vec3ui>(a, b, result) || compareAs<osg::Vec4ui>(a, b, result) ||
        compareAs<osg::Quat>(a, b, result) || compareAs<osg::Plane>(a, b, result) ||
        compareAs<osg::Matrixf>(a, b, result) || compareAs<osg::Matrixd>(a, b, result) ||
        compareAs<osg::BoundingBoxf>(a, b, result) || compareAs<osg::BoundingBoxd>(a, b, result) ||
        compareAs<osg::BoundingSpheref>(a, b, result) || compareAs<osg::BoundingSphered>(a, b, result) ||
        compareRange<float>(a, b, result) || compareRange<osg::Vec2f>(a, b, result) ||
        compareRange<osg::Vec3f>(a, b, result) || compareRange<osg::Vec4f>(a, b, result) ||
        compareText(a, b, result);
    return result;
}

/** A C++ type's name as written in code. */
std::string typeName(const std::type_info& type)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && readable ? readable : type.name();
    std::free(readable);
    return name;
}

class Sweep
{
public:
    void visit(osg::Referenced* start)
    {
        std::vector<osg::ref_ptr<osg::Referenced>> pending{start};
        while (!pending.empty())
        {
            osg::ref_ptr<osg::Referenced> object = pending.back();
            pending.pop_back();
            if (!object || !_seen.insert(object.get()).second)
                continue;
            // Writing back may rebuild what an object owns (a particle effect
            // its particle system): everything met stays alive for the sweep.
            _kept.push_back(object);
            const Type& type = Reflection::getObjectType(object.get());
            if (!type.isDefined())
            {
                ++unreflected;
                continue;
            }
            ++objects;
            Value instance(object.get());
            PropertyInfoList properties;
            type.getAllProperties(properties);
            std::set<std::string> done;
            std::vector<Read> values;
            for (const PropertyInfo* property : properties)
                if (done.insert(property->getName()).second)
                    sweep(*property, instance, values, pending);
            reads += static_cast<int>(values.size());
            for (const Read& read : values)
                writeBack(read, instance);
            for (const Read& read : values)
                compare(read, instance);
        }
    }

    int objects = 0;
    int unreflected = 0;
    int reads = 0;
    int writes = 0;
    std::vector<std::string> errors;
    /** The stored types of values that could not be compared. */
    std::set<std::string> uncompared;

private:
    /** A value read, to be written back once the whole object is read:
     *  some setters change other properties too (a state set's rendering
     *  hint sets its bin), which the later write-backs then restore. */
    struct Read
    {
        const PropertyInfo* property;
        int index;
        Value value;
    };

    void sweep(const PropertyInfo& property, Value& instance, std::vector<Read>& values,
               std::vector<osg::ref_ptr<osg::Referenced>>& pending)
    {
        if (!property.canGet())
            return;
        guarded(property, instance, [&] {
            if (property.isSimple())
            {
                values.push_back({&property, -1, property.getValue(instance)});
                follow(values.back().value, pending);
            }
            else if (property.isArray())
            {
                const int count = property.getNumArrayItems(instance);
                for (int i = 0; i < count; ++i)
                {
                    values.push_back({&property, i, property.getArrayItem(instance, i)});
                    follow(values.back().value, pending);
                }
            }
            else if (property.isIndexed() && property.getNumIndices() == 1)
            {
                const Type& index = property.getIndexParameters().front()->getParameterType();
                if (!index.isEnum())
                    return;
                for (const auto& label : index.getEnumLabels())
                {
                    ValueList indices{Value(label.first)};
                    property.getIndexedValue(instance, indices);
                    ++reads;
                }
            }
        });
    }

    void writeBack(const Read& read, Value& instance)
    {
        if (!read.property->canSet())
            return;
        guarded(*read.property, instance, [&] {
            if (read.index < 0)
                read.property->setValue(instance, read.value);
            else
                read.property->setArrayItem(instance, read.index, read.value);
            ++writes;
        });
    }

    /** The value read again after everything was written back is the one read first. */
    void compare(const Read& read, Value& instance)
    {
        // Counters every write steps on cannot read back the same.
        if (read.property->getName() == "ModifiedCount")
            return;
        guarded(*read.property, instance, [&] {
            const Value again = read.index < 0 ? read.property->getValue(instance)
                                               : read.property->getArrayItem(instance, read.index);
            switch (compareValues(read.value, again))
            {
            case Comparison::Same:
                break;
            case Comparison::Different:
                throw Exception("reads another value after writing back the one read");
            case Comparison::Unknown:
                uncompared.insert(typeName(read.value.getStoredTypeInfo()));
                break;
            }
        });
    }

    template<class F>
    void guarded(const PropertyInfo& property, const Value& instance, F access)
    {
        try
        {
            access();
        }
        catch (const Exception& error)
        {
            errors.push_back(instance.getInstanceType().getQualifiedName() + "::" + property.getName() + ": " +
                             error.what());
        }
    }

    static void follow(const Value& value, std::vector<osg::ref_ptr<osg::Referenced>>& pending)
    {
        if (value.isPointer() && value.getReferenced())
            pending.push_back(value.getReferenced());
    }

    std::set<osg::Referenced*> _seen;
    std::vector<osg::ref_ptr<osg::Referenced>> _kept;
};

class SampleScenes : public ::testing::TestWithParam<const char*>
{
protected:
    static void SetUpTestSuite() { Reflection::initialize(); }
};

} // namespace

TEST_P(SampleScenes, EveryPropertyReadsAndWritesBackUnchanged)
{
    osg::ref_ptr<osg::Node> scene = osgDB::readNodeFile(swtest::dataFile(GetParam()));
    ASSERT_TRUE(scene.valid()) << GetParam();
    const std::string before = asText(*scene);

    Gather gather;
    scene->accept(gather);
    Sweep sweep;
    for (osg::Object* object : gather.objects)
    {
        EXPECT_TRUE(Reflection::getObjectType(object).isDefined()) << object->className();
        sweep.visit(object);
    }

    EXPECT_GT(sweep.objects, 3);
    EXPECT_GT(sweep.reads, sweep.objects);
    EXPECT_GT(sweep.writes, 0);
    for (const std::string& error : sweep.errors)
        ADD_FAILURE() << error;
    for (const std::string& type : sweep.uncompared)
        ADD_FAILURE() << "values of " << type << " were not compared";
    ASSERT_FALSE(before.empty());
    EXPECT_EQ(firstDifference(before, asText(*scene)), "");
}

INSTANTIATE_TEST_SUITE_P(Data, SampleScenes,
                         ::testing::Values("cow.osg", "glider.osg", "dumptruck.osg", "cessna.osg", "spaceship.osgt"));

TEST(EveryClass, AFreshInstanceReadsAndWritesBackUnchanged)
{
    Reflection::initialize();
    int created = 0;
    int reads = 0;
    std::set<std::string> uncompared;
    for (const Type* type : Reflection::getTypes())
    {
        if (!type->isClass() || type->isAbstract())
            continue;
        Value instance;
        try
        {
            instance = type->createInstance();
        }
        catch (const Exception&)
        {
            continue;
        }
        ++created;
        Sweep sweep;
        sweep.visit(instance.getReferenced());
        reads += sweep.reads;
        // The one refusal: a read OSG itself cannot do on a fresh object.
        for (const std::string& error : sweep.errors)
            EXPECT_NE(error.find("cannot be reached safely"), std::string::npos) << error;
        uncompared.insert(sweep.uncompared.begin(), sweep.uncompared.end());
    }
    EXPECT_GT(created, 350);
    EXPECT_GT(reads, 3000);
    for (const std::string& type : uncompared)
        ADD_FAILURE() << "values of " << type << " were not compared";
}
