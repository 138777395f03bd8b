// The managers', effects' and fields' reflection as the reflector manager
// declares it: the inspector lists and edits them like scene objects.

#include <zel/FaderEffect.h>
#include <zel/MotionBlurEffect.h>
#include <zel/PostFXManager.h>
#include <zel/ProducerManager.h>
#include <zel/ReflectorManager.h>
#include <zel/SelectionDecorator.h>
#include <zel/SelectionManager.h>
#include <zel/ViewManager.h>
#include <zel/ViewpointManager.h>

#include <osgField/ElapsedTime.h>
#include <osgField/Field.h>
#include <osgField/PropertyField.h>

#include <osgIntrospection/Reflection.h>

#include <gtest/gtest.h>

#include <algorithm>

#include <osg/MatrixTransform>

using namespace osgIntrospection;

namespace {

// Checks that the zel managers, the post effects and the osgField classes are described to the
// reflection layer, and that writes through that description reach the live objects. One
// ReflectorManager is created for the suite and released after it, and the type lookups happen
// while it exists. The helpers turn type and property names into something to compare or call; the
// write tests box an instance in a Value, set a property on it and read the result back through
// the C++ getter. The managers are singletons, so values written to them outlast the test that
// wrote them.
class ZelReflectors : public ::testing::Test
{
protected:
    // Held in a static ref_ptr because gtest builds a new fixture object for each test, while the
    // manager has to last for the whole suite.
    static void SetUpTestSuite() { reflector = new zel::ReflectorManager; }
    // Drops the suite's reference here instead of leaving it to the destruction of statics at
    // program exit.
    static void TearDownTestSuite() { reflector = nullptr; }

    static osg::ref_ptr<zel::ReflectorManager> reflector;
};

// Null until SetUpTestSuite assigns it.
osg::ref_ptr<zel::ReflectorManager> ZelReflectors::reflector;

// Keeps the order in which getProperties returns them, so comparing the result with a list also
// checks the order.
std::vector<std::string> propertyNames(const std::string& typeName)
{
    std::vector<std::string> names;
    for (const PropertyInfo* property : Reflection::getType(typeName).getProperties())
        names.push_back(property->getName());
    return names;
}

// Throws on an unknown name, so a missing property fails the test with a message naming it instead
// of leading to a null dereference. The result refers to the PropertyInfo that the type handed
// out, not to a copy.
const PropertyInfo& property(const std::string& typeName, const std::string& name)
{
    const PropertyInfo* found = Reflection::getType(typeName).getProperty(name);
    if (!found)
        throw std::runtime_error(typeName + " has no property " + name);
    return *found;
}

// Answers "?" when a type has no base or several. That keeps getBaseType(0) from being called
// without a base and makes the comparison fail with a readable value.
std::string baseOf(const std::string& typeName)
{
    const Type& type = Reflection::getType(typeName);
    return type.getNumBaseTypes() == 1 ? type.getBaseType(0).getQualifiedName() : std::string("?");
}

} // namespace

TEST_F(ZelReflectors, DeclaresTheManagersEffectsAndFieldsWithTheirBases)
{
    // Constructing the manager with new is enough for instance() to return that same object.
    EXPECT_EQ(zel::ReflectorManager::instance(), reflector.get());
    const struct
    {
        const char* type;
        const char* base;
    } cases[] = {
        {"zel::ProducerManager", "osg::Referenced"}, {"zel::ViewManager", "osg::Referenced"},
        {"zel::ViewpointManager", "osg::Referenced"}, {"zel::SelectionManager", "osg::Referenced"},
        {"zel::PostFXManager", "osg::Referenced"},   {"zel::SelectionDecorator", "osg::Group"},
        {"zel::PostEffect", "osg::Referenced"},      {"zel::FaderEffect", "zel::PostEffect"},
        {"zel::MotionBlurEffect", "zel::PostEffect"}, {"osgField::Field", "osg::Object"},
        {"osgField::PropertyField", "osgField::Field"}, {"osgField::ElapsedTime", "osgField::Field"},
    };
    for (const auto& c : cases)
    {
        EXPECT_TRUE(Reflection::getType(c.type).isClass()) << c.type;
        EXPECT_EQ(baseOf(c.type), c.base) << c.type;
    }
    // Here the type is found from a live object rather than from a name, and both ways must lead
    // to the same description.
    EXPECT_EQ(Reflection::getObjectType(zel::ProducerManager::instance()).getQualifiedName(), "zel::ProducerManager");
    EXPECT_EQ(Reflection::getType("osg::Referenced").getProperties().size(), 0u);
    EXPECT_TRUE(Reflection::getType("zel::PostEffect").isAbstract());
    EXPECT_FALSE(Reflection::getType("zel::ProducerManager").isAbstract());
}

TEST_F(ZelReflectors, ManagerPropertiesAreTheirGetSetPairsInOrder)
{
    // The vectors are compared whole, so an extra, missing or reordered property fails.
    EXPECT_EQ(propertyNames("zel::ProducerManager"),
              (std::vector<std::string>{"PolygonMode", "ShadeModel", "LightMode", "FrameStatsMode", "Texturing",
                                        "BackfaceCulling", "TwoSideLighting", "Lighting", "BlockVSync", "DisplayHelp",
                                        "LightPosition", "LightAmbient", "LightDiffuse", "LightSpecular",
                                        "LightDirection", "LODScale", "SceneData", "RootNode"}));
    // The base is osg::Group, yet inherited properties such as Name are absent: getProperties
    // lists what the class itself declares. To reach Name, look it up on osg::Object.
    EXPECT_EQ(propertyNames("zel::SelectionDecorator"),
              (std::vector<std::string>{"Enable", "Texturing", "Lighting", "OffsetFactor", "OffsetUnits", "LineWidth",
                                        "PolygonMode", "EmissionColor", "Selected"}));
    // Looser than the two lists above: each name must be present, but order and additional
    // properties are not checked.
    const std::vector<std::string> view = propertyNames("zel::ViewManager");
    for (const char* name : {"Position", "EulerOrientation", "Distance", "HorizontalFov", "VerticalFov", "AutoAspect",
                             "Near", "Far", "ClipCalcMode", "NearFarRatio", "ClearColor", "FullScreen", "Seekable",
                             "SeekUpMode", "SeekTargetType", "SeekRatio", "SeekNodeRatio", "SeekDuration", "Stereo",
                             "StereoMode", "StereoSeparation", "StereoHorizontalSeparation",
                             "StereoVerticalSeparation", "StereoAutoAdjustAspectRatio"})
        EXPECT_NE(std::find(view.begin(), view.end(), name), view.end()) << name;

    // For an array property such as Effects the expected type is that of one element, not of a
    // container.
    const struct
    {
        const char* type;
        const char* property;
        const char* propertyType;
    } types[] = {
        {"zel::ProducerManager", "Lighting", "bool"},
        {"zel::ProducerManager", "LightPosition", "osg::Vec4f"},
        {"zel::ProducerManager", "LightDirection", "osg::Vec3f"},
        {"zel::ProducerManager", "LODScale", "float"},
        {"zel::ProducerManager", "PolygonMode", "osg::PolygonMode::Mode"},
        {"zel::ProducerManager", "SceneData", "osg::Node *"},
        {"zel::ViewManager", "Position", "osg::Vec3d"},
        {"zel::ViewManager", "HorizontalFov", "double"},
        {"zel::ViewManager", "StereoHorizontalSeparation", "int"},
        {"zel::ViewManager", "StereoMode", "osg::DisplaySettings::StereoMode"},
        {"zel::SelectionManager", "Selectable", "bool"},
        {"zel::SelectionManager", "SelectionDecorator", "zel::SelectionDecorator *"},
        {"zel::PostFXManager", "Effects", "zel::PostEffect *"},
        {"zel::PostEffect", "Enable", "bool"},
        {"zel::PostEffect", "EffectName", "std::string"},
        {"zel::FaderEffect", "Color", "osg::Vec4f"},
        {"zel::MotionBlurEffect", "Persistence", "double"},
        {"osgField::Field", "TypeName", "std::string"},
        {"osgField::PropertyField", "Object", "osg::Referenced *"},
    };
    // property() throws on an unknown name, which ends the test at that row, while a wrong type is
    // reported and the loop goes on.
    for (const auto& c : types)
        EXPECT_EQ(property(c.type, c.property).getPropertyType().getQualifiedName(), c.propertyType)
            << c.type << "::" << c.property;

    // Maps each enumerator's number to its label. The labels come without the enumeration's scope,
    // as in "LINE" for GL_LINE.
    const std::map<int, std::string> polygonModes{{GL_POINT, "POINT"}, {GL_LINE, "LINE"}, {GL_FILL, "FILL"}};
    EXPECT_EQ(property("zel::ProducerManager", "PolygonMode").getPropertyType().getEnumLabels(), polygonModes);
    // A property with a getter alone is still listed, but it must report that it cannot be set.
    EXPECT_FALSE(property("zel::ProducerManager", "SceneData").canSet());
}

TEST_F(ZelReflectors, WritesReachTheManagersAsTheInspectorWritesThem)
{
    zel::ProducerManager* producer = zel::ProducerManager::instance();
    // Boxed as its base, so setValue has to find the ProducerManager from the object and not from
    // the declared type.
    Value producerInstance(static_cast<osg::Referenced*>(producer));
    property("zel::ProducerManager", "Lighting").setValue(producerInstance, Value(false));
    EXPECT_FALSE(producer->getLighting());
    property("zel::ProducerManager", "LightPosition").setValue(producerInstance, Value(osg::Vec4f(1, 2, 3, 0)));
    EXPECT_EQ(producer->getLightPosition(), osg::Vec4f(1, 2, 3, 0));
    // The literal is a double and the property a float, so setValue has to convert. 2.5 is exact
    // in both, which lets the next line compare with plain equality.
    property("zel::ProducerManager", "LODScale").setValue(producerInstance, Value(2.5));
    EXPECT_EQ(producer->getLODScale(), 2.5f);
    // An enumeration row writes its value as an int.
    property("zel::ProducerManager", "PolygonMode").setValue(producerInstance, Value(int(GL_LINE)));
    EXPECT_EQ(producer->getPolygonMode(), unsigned(GL_LINE));
    // An int went in, but reading gives back a value of the enumeration's type that still converts
    // to GL_LINE.
    Value mode = property("zel::ProducerManager", "PolygonMode").getValue(producerInstance);
    EXPECT_EQ(mode.getType().getQualifiedName(), "osg::PolygonMode::Mode");
    EXPECT_EQ(variant_cast<int>(mode), GL_LINE);

    zel::ViewManager* view = zel::ViewManager::instance();
    Value viewInstance(view);
    property("zel::ViewManager", "SeekDuration").setValue(viewInstance, Value(3.0));
    EXPECT_EQ(view->getSeekDuration(), 3.0);
    property("zel::ViewManager", "SeekUpMode").setValue(viewInstance, Value(1));
    EXPECT_EQ(view->getSeekUpMode(), 1);

    zel::SelectionDecorator* decorator = zel::SelectionManager::instance()->getSelectionDecorator();
    Value selection(zel::SelectionManager::instance());
    // The property must yield the very decorator that the C++ getter returns. The writes below go
    // through this Value and are checked on that object.
    Value decoratorValue = property("zel::SelectionManager", "SelectionDecorator").getValue(selection);
    EXPECT_EQ(decoratorValue.getReferenced(), decorator);
    property("zel::SelectionDecorator", "LineWidth").setValue(decoratorValue, Value(1.5));
    EXPECT_EQ(decorator->getLineWidth(), 1.5f);
    // The decorator is a group too: the scene classes' properties apply to it.
    property("osg::Object", "Name").setValue(decoratorValue, Value(std::string("highlight")));
    EXPECT_EQ(decorator->getName(), "highlight");

    osg::ref_ptr<zel::FaderEffect> fader = new zel::FaderEffect;
    osg::ref_ptr<zel::MotionBlurEffect> blur = new zel::MotionBlurEffect;
    // The order matters: the fader is added second, so that it is the last item of the list read
    // below.
    zel::PostFXManager::instance()->addEffect(blur.get());
    zel::PostFXManager::instance()->addEffect(fader.get());
    Value effects(zel::PostFXManager::instance());
    const PropertyInfo& list = property("zel::PostFXManager", "Effects");
    // Fatal, because the next line uses the count minus one as an index and an empty list would
    // make that -1. It asks for at least two, since the shared manager may already hold other
    // effects.
    ASSERT_GE(list.getNumArrayItems(effects), 2);
    Value last = list.getArrayItem(effects, list.getNumArrayItems(effects) - 1);
    // The list is declared in terms of zel::PostEffect, so the concrete class has to come from the
    // element itself.
    EXPECT_EQ(last.getInstanceType().getQualifiedName(), "zel::FaderEffect");
    // A vector of doubles is written to a float property. Each component rounds to the same float
    // as its literal, 0.2 to 0.2f for instance, so exact comparison works.
    property("zel::FaderEffect", "Color").setValue(last, Value(osg::Vec4d(0.2, 0.4, 0.6, 0.5)));
    EXPECT_EQ(fader->getColor(), osg::Vec4f(0.2f, 0.4f, 0.6f, 0.5f));
    // Enable is declared on the base effect and is applied here to a derived object.
    property("zel::PostEffect", "Enable").setValue(last, Value(true));
    EXPECT_TRUE(fader->getEnable());
    EXPECT_EQ(variant_cast<std::string>(property("zel::PostEffect", "EffectName").getValue(last)), "Fader");
    Value blurValue(blur.get());
    property("zel::MotionBlurEffect", "Persistence").setValue(blurValue, Value(0.9));
    EXPECT_EQ(blur->getPersistence(), 0.9);
}

TEST_F(ZelReflectors, FieldsAreReflectedObjects)
{
    // Builds the object from its type name alone; no C++ constructor is called in the test. The
    // cast then shows that the Value holds a pointer to a real Field.
    Value created = Reflection::getType("osgField::Field").createInstance();
    osgField::Field* field = variant_cast<osgField::Field*>(created);
    // Fatal because field is dereferenced below.
    ASSERT_NE(field, nullptr);
    property("osg::Object", "Name").setValue(created, Value(std::string("speed")));
    EXPECT_EQ(field->getName(), "speed");

    osg::ref_ptr<osg::MatrixTransform> target = new osg::MatrixTransform;
    // The three constructor arguments come back below as the Object, PropertyName and Index
    // properties, including the -1, which must survive as a signed number.
    osg::ref_ptr<osgField::PropertyField> bound = new osgField::PropertyField(target.get(), "Matrix", -1);
    Value boundValue(bound.get());
    EXPECT_EQ(Reflection::getObjectType(bound.get()).getQualifiedName(), "osgField::PropertyField");
    EXPECT_EQ(property("osgField::PropertyField", "Object").getValue(boundValue).getReferenced(), target.get());
    EXPECT_EQ(variant_cast<std::string>(property("osgField::PropertyField", "PropertyName").getValue(boundValue)),
              "Matrix");
    EXPECT_EQ(variant_cast<int>(property("osgField::PropertyField", "Index").getValue(boundValue)), -1);

    osg::ref_ptr<osgField::ElapsedTime> time = new osgField::ElapsedTime;
    // Sets the time on a fresh field, so that the value read through reflection is known to be
    // 4.5.
    time->update(4.5);
    Value timeValue(time.get());
    EXPECT_EQ(variant_cast<double>(property("osgField::ElapsedTime", "Value").getValue(timeValue)), 4.5);
    // The elapsed time changes through update(); reflection offers it for reading only.
    EXPECT_FALSE(property("osgField::ElapsedTime", "Value").canSet());
}
