// Reading and writing properties of real objects through the layer: every
// write is checked on the object itself, not only by reading it back.

#include <osgIntrospection/Reflection.h>

#include <gtest/gtest.h>

#include <osg/Billboard>
#include <osg/Camera>
#include <osg/ClipPlane>
#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Image>
#include <osg/LineStipple>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/PolygonMode>
#include <osg/PositionAttitudeTransform>
#include <osg/Sequence>
#include <osg/Switch>
#include <osg/Texture2D>
#include <osg/ValueObject>
#include <osgParticle/RadialShooter>
#include <osgText/Text>

#include <functional>

using namespace osgIntrospection;

namespace {

// The one-time setup runs before the suite's first test rather than before each one, so every test
// can look up types by name straight away. The tests share no other state; each builds its own
// scene objects.
class PropertyAccess : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { Reflection::initialize(); }
};

// Turns a null lookup into an exception that names the type and the property, so a mistyped name
// ends the test with a readable message instead of a null dereference. The reference returned
// belongs to the reflection layer, not to the caller.
const PropertyInfo& property(const std::string& typeName, const std::string& name)
{
    const PropertyInfo* found = Reflection::getType(typeName).getProperty(name);
    if (!found)
        throw std::runtime_error(typeName + " has no property " + name);
    return *found;
}

/** An instance as the inspector makes it: a pointer to osg::Referenced. */
Value instanceOf(osg::Referenced* object)
{
    // The argument's static type is osg::Referenced* whatever the object's class, so the property
    // accessors have to find the real class from that base pointer. The callers hold the object in
    // a ref_ptr for as long as they use the Value.
    return Value(object);
}

// One row of the round trip table. The property is named under the class that declares it, while
// `create` may make an instance of a derived class: osg::Object's Name, for example, is written on
// an osg::Group, so inherited properties are exercised as well.
struct RoundTrip
{
    const char* declaringType;
    const char* property;
    // A factory rather than an object, so the loop makes a new instance when it reaches the row.
    std::function<osg::ref_ptr<osg::Object>()> create;
    Value written;
    /** Checks the object itself after the write. */
    std::function<bool(osg::Object&)> changed;
    /** Compares the value read back with the written one. */
    std::function<bool(const Value&)> readsBack;
};

// Builds a check that casts the value read back to T and compares it. T is deduced from the
// argument, so equals(int(osg::Object::STATIC)) reads the property as an int. The expected value
// is captured by copy, because the check runs long after the argument has gone.
template<class T>
std::function<bool(const Value&)> equals(const T& expected)
{
    return [expected](const Value& value) { return variant_cast<T>(value) == expected; };
}

// Gives a factory for a default-constructed T, handed over as a ref_ptr to osg::Object so that
// rows of different classes fit one table.
template<class T>
std::function<osg::ref_ptr<osg::Object>()> make()
{
    return [] { return osg::ref_ptr<osg::Object>(new T); };
}

// Adapts a check written for the concrete class T to the table's common signature. The cast is to
// a reference, so a row whose make<> and on<> name unrelated classes throws std::bad_cast instead
// of running the check on the wrong type.
template<class T, class F>
std::function<bool(osg::Object&)> on(F check)
{
    return [check](osg::Object& object) { return check(dynamic_cast<T&>(object)); };
}

} // namespace

// One row for each property, chosen to cover strings, enumerations, masks, object pointers,
// vectors, matrices, quaternions, bounds and ranges. Each row is checked twice: on the object
// through its own getter, and through the layer's read.
TEST_F(PropertyAccess, WritesAndReadsBackATableOfPropertyTypes)
{
    // These locals have to outlive the loop below: the rows keep raw pointers taken from the
    // ref_ptrs, and several lambdas capture the locals by reference.
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    osg::ref_ptr<osg::Image> image = new osg::Image;
    const osg::Matrixd translation = osg::Matrixd::translate(1, 2, 3);
    const osg::BoundingSphere sphere(osg::Vec3(1, 2, 3), 4);
    const osg::BoundingBox box(-1, -2, -3, 1, 2, 3);
    const osg::Quat quarterTurn(osg::PI_2, osg::Z_AXIS);
    // Both ends are exact in binary floating point, so the rows can compare them with == and need
    // no tolerance.
    const osgParticle::rangef range(0.25f, 0.75f);

    // Enumerations are written as plain ints here, as a caller without the enum type would do. The
    // Drawable bound splits its comparison: the object check looks at the upper corner (1, 2, 3)
    // and the read back check at the lower corner (-1, -2, -3), so a swap or loss of either corner
    // shows.
    const RoundTrip cases[] = {
        {"osg::Object", "Name", make<osg::Group>(), Value(std::string("cow")),
         on<osg::Group>([](osg::Group& g) { return g.getName() == "cow"; }), equals(std::string("cow"))},
        {"osg::Object", "DataVariance", make<osg::Group>(), Value(int(osg::Object::STATIC)),
         on<osg::Group>([](osg::Group& g) { return g.getDataVariance() == osg::Object::STATIC; }),
         equals(int(osg::Object::STATIC))},
        {"osg::Node", "NodeMask", make<osg::Group>(), Value(0x0F0Fu),
         on<osg::Group>([](osg::Group& g) { return g.getNodeMask() == 0x0F0Fu; }), equals(0x0F0Fu)},
        {"osg::Node", "CullingActive", make<osg::Geode>(), Value(false),
         on<osg::Geode>([](osg::Geode& g) { return !g.getCullingActive(); }), equals(false)},
        {"osg::Node", "StateSet", make<osg::Geode>(), Value(stateSet.get()),
         on<osg::Geode>([&](osg::Geode& g) { return g.getStateSet() == stateSet.get(); }),
         equals<osg::StateSet*>(stateSet.get())},
        {"osg::Node", "InitialBound", make<osg::Group>(), Value(sphere),
         on<osg::Group>([&](osg::Group& g) { return g.getInitialBound() == sphere; }), equals(sphere)},
        {"osg::Drawable", "InitialBound", make<osg::Geometry>(), Value(box),
         on<osg::Geometry>([&](osg::Geometry& g) { return g.getInitialBound()._max == box._max; }),
         [&](const Value& v) { return variant_cast<osg::BoundingBox>(v)._min == box._min; }},
        {"osg::MatrixTransform", "Matrix", make<osg::MatrixTransform>(), Value(translation),
         on<osg::MatrixTransform>([&](osg::MatrixTransform& t) { return t.getMatrix() == translation; }),
         equals(translation)},
        {"osg::Transform", "ReferenceFrame", make<osg::MatrixTransform>(), Value(int(osg::Transform::ABSOLUTE_RF)),
         on<osg::MatrixTransform>([](osg::MatrixTransform& t) { return t.getReferenceFrame() == osg::Transform::ABSOLUTE_RF; }),
         equals(osg::Transform::ABSOLUTE_RF)},
        {"osg::PositionAttitudeTransform", "Attitude", make<osg::PositionAttitudeTransform>(), Value(quarterTurn),
         on<osg::PositionAttitudeTransform>([&](osg::PositionAttitudeTransform& t) { return t.getAttitude() == quarterTurn; }),
         equals(quarterTurn)},
        {"osg::PositionAttitudeTransform", "Position", make<osg::PositionAttitudeTransform>(), Value(osg::Vec3d(4, 5, 6)),
         on<osg::PositionAttitudeTransform>([](osg::PositionAttitudeTransform& t) { return t.getPosition() == osg::Vec3d(4, 5, 6); }),
         equals(osg::Vec3d(4, 5, 6))},
        {"osg::LineStipple", "Pattern", make<osg::LineStipple>(), Value(static_cast<unsigned short>(0xF0F0)),
         on<osg::LineStipple>([](osg::LineStipple& s) { return s.getPattern() == 0xF0F0; }),
         equals(static_cast<unsigned short>(0xF0F0))},
        {"osg::LineStipple", "Factor", make<osg::LineStipple>(), Value(7),
         on<osg::LineStipple>([](osg::LineStipple& s) { return s.getFactor() == 7; }), equals(7)},
        {"osg::Camera", "DrawBuffer", make<osg::Camera>(), Value(GLenum(GL_BACK_LEFT)),
         on<osg::Camera>([](osg::Camera& c) { return c.getDrawBuffer() == GL_BACK_LEFT; }), equals(GLenum(GL_BACK_LEFT))},
        {"osg::Camera", "ClearColor", make<osg::Camera>(), Value(osg::Vec4f(0.1f, 0.2f, 0.3f, 0.4f)),
         on<osg::Camera>([](osg::Camera& c) { return c.getClearColor() == osg::Vec4f(0.1f, 0.2f, 0.3f, 0.4f); }),
         equals(osg::Vec4f(0.1f, 0.2f, 0.3f, 0.4f))},
        {"osg::Camera", "ClearMask", make<osg::Camera>(), Value(unsigned(GL_DEPTH_BUFFER_BIT)),
         on<osg::Camera>([](osg::Camera& c) { return c.getClearMask() == GL_DEPTH_BUFFER_BIT; }),
         equals(unsigned(GL_DEPTH_BUFFER_BIT))},
        {"osg::Camera", "ClearDepth", make<osg::Camera>(), Value(0.5),
         on<osg::Camera>([](osg::Camera& c) { return c.getClearDepth() == 0.5; }), equals(0.5)},
        {"osg::Texture", "BorderColor", make<osg::Texture2D>(), Value(osg::Vec4d(1, 0, 1, 0)),
         on<osg::Texture2D>([](osg::Texture2D& t) { return t.getBorderColor() == osg::Vec4d(1, 0, 1, 0); }),
         equals(osg::Vec4d(1, 0, 1, 0))},
        {"osg::Texture", "MaxAnisotropy", make<osg::Texture2D>(), Value(4.0f),
         on<osg::Texture2D>([](osg::Texture2D& t) { return t.getMaxAnisotropy() == 4.0f; }), equals(4.0f)},
        {"osg::Texture2D", "Image", make<osg::Texture2D>(), Value(image.get()),
         on<osg::Texture2D>([&](osg::Texture2D& t) { return t.getImage() == image.get(); }),
         equals<osg::Image*>(image.get())},
        {"osg::ClipPlane", "ClipPlane", make<osg::ClipPlane>(), Value(osg::Vec4d(0, 0, 1, -2)),
         on<osg::ClipPlane>([](osg::ClipPlane& p) { return p.getClipPlane() == osg::Vec4d(0, 0, 1, -2); }),
         equals(osg::Vec4d(0, 0, 1, -2))},
        {"osg::StateSet", "BinName", make<osg::StateSet>(), Value(std::string("DepthSortedBin")),
         on<osg::StateSet>([](osg::StateSet& s) { return s.getBinName() == "DepthSortedBin"; }),
         equals(std::string("DepthSortedBin"))},
        {"osg::Billboard", "Axis", make<osg::Billboard>(), Value(osg::Vec3f(1, 0, 0)),
         on<osg::Billboard>([](osg::Billboard& b) { return b.getAxis() == osg::Vec3f(1, 0, 0); }),
         equals(osg::Vec3f(1, 0, 0))},
        {"osg::MatrixfValueObject", "Value", make<osg::MatrixfValueObject>(), Value(osg::Matrixf::scale(2, 2, 2)),
         on<osg::MatrixfValueObject>([](osg::MatrixfValueObject& o) { return o.getValue() == osg::Matrixf::scale(2, 2, 2); }),
         equals(osg::Matrixf::scale(2, 2, 2))},
        {"osgText::TextBase", "Text", make<osgText::Text>(), Value(osgText::String("hello")),
         on<osgText::Text>([](osgText::Text& t) { return t.getText().createUTF8EncodedString() == "hello"; }),
         [](const Value& v) { return variant_cast<osgText::String>(v).createUTF8EncodedString() == "hello"; }},
        {"osgText::TextBase", "Rotation", make<osgText::Text>(), Value(quarterTurn),
         on<osgText::Text>([&](osgText::Text& t) { return t.getRotation() == quarterTurn; }), equals(quarterTurn)},
        {"osgParticle::RadialShooter", "ThetaRange", make<osgParticle::RadialShooter>(), Value(range),
         on<osgParticle::RadialShooter>([&](osgParticle::RadialShooter& s) {
             // Compares the members one by one, both ends on the object; the check after it looks
             // at the maximum of the value read back.
             return s.getThetaRange().minimum == range.minimum && s.getThetaRange().maximum == range.maximum;
         }),
         [&](const Value& v) { return variant_cast<osgParticle::rangef>(v).maximum == range.maximum; }},
    };

    for (const RoundTrip& c : cases)
    {
        // Adds the row's property to each failure message inside the loop body, since the
        // expectations themselves are the same lines for every row.
        SCOPED_TRACE(std::string(c.declaringType) + "::" + c.property);
        // A new object for each row, so no row can pass on what an earlier one wrote. The ref_ptr
        // keeps it alive until the row is done.
        osg::ref_ptr<osg::Object> object = c.create();
        Value instance = instanceOf(object.get());
        const PropertyInfo& info = property(c.declaringType, c.property);
        info.setValue(instance, c.written);
        // The object is asked before the layer's getter: a setter and a getter that were wrong in
        // matching ways would agree with each other but not with the object.
        EXPECT_TRUE(c.changed(*object));
        EXPECT_TRUE(c.readsBack(info.getValue(instance)));
        // Types are compared by address, which requires the layer to hand out one type object per
        // type. The value read must carry the property's declared type, whatever type the row
        // wrote.
        EXPECT_EQ(&info.getValue(instance).getType(), &info.getPropertyType());
    }
}

// Writes values whose type differs from the property's own and expects the setter to convert them:
// between float and double vectors and matrices in both directions, from int to an enumeration and
// from long to an unsigned mask.
TEST_F(PropertyAccess, SettersConvertValuesToThePropertysOwnType)
{
    osg::ref_ptr<osgText::Text> text = new osgText::Text;
    Value textInstance = instanceOf(text.get());
    // A double vector for a float property. 1.5, 2.5 and 3.5 are exact in float, so the narrowing
    // loses nothing and the next line can compare exactly.
    property("osgText::TextBase", "Position").setValue(textInstance, Value(osg::Vec3d(1.5, 2.5, 3.5)));
    EXPECT_EQ(text->getPosition(), osg::Vec3f(1.5f, 2.5f, 3.5f));

    osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform;
    Value transformInstance = instanceOf(transform.get());
    property("osg::MatrixTransform", "Matrix").setValue(transformInstance, Value(osg::Matrixf::translate(1, 2, 3)));
    EXPECT_EQ(transform->getMatrix(), osg::Matrixd::translate(1, 2, 3));
    // The number 2 is the enumerator ABSOLUTE_RF_INHERIT_VIEWPOINT, so a plain int selects it by
    // value.
    property("osg::Transform", "ReferenceFrame").setValue(transformInstance, Value(2));
    EXPECT_EQ(transform->getReferenceFrame(), osg::Transform::ABSOLUTE_RF_INHERIT_VIEWPOINT);
    property("osg::Node", "NodeMask").setValue(transformInstance, Value(5L));
    EXPECT_EQ(transform->getNodeMask(), 5u);

    osg::ref_ptr<osg::MatrixfValueObject> single = new osg::MatrixfValueObject;
    Value singleInstance = instanceOf(single.get());
    // The opposite direction to the MatrixTransform above: a double matrix narrowed to the float
    // matrix that this object stores.
    property("osg::MatrixfValueObject", "Value").setValue(singleInstance, Value(osg::Matrixd::scale(3, 3, 3)));
    EXPECT_EQ(single->getValue(), osg::Matrixf::scale(3, 3, 3));

    // A value that converts to nothing is refused and leaves the object alone.
    EXPECT_THROW(property("osgText::TextBase", "Position").setValue(textInstance, Value(std::string("up"))), Exception);
    // Still the position from the first write, so the refused string left no partial change
    // behind.
    EXPECT_EQ(text->getPosition(), osg::Vec3f(1.5f, 2.5f, 3.5f));
}

TEST_F(PropertyAccess, RefusesInstancesOfOtherClassesAndAccessItDoesNotAllow)
{
    // A group is an osg::Node but not an osg::MatrixTransform, so a pointer that is valid in
    // itself still has to be refused by the Matrix property.
    osg::ref_ptr<osg::Group> group = new osg::Group;
    Value groupInstance = instanceOf(group.get());
    const PropertyInfo& matrix = property("osg::MatrixTransform", "Matrix");
    EXPECT_THROW(matrix.getValue(groupInstance), Exception);
    EXPECT_THROW(matrix.setValue(groupInstance, Value(osg::Matrixd())), Exception);
    Value empty;
    EXPECT_THROW(matrix.getValue(empty), Exception);
    // A pointer, but to plain floats and not to an osg::Referenced. It has to be refused by its
    // type, before anything treats the memory as an object.
    float data[3] = {1, 2, 3};
    Value rawPointer(&data[0]);
    EXPECT_THROW(matrix.getValue(rawPointer), Exception);
    EXPECT_THROW(property("osg::Material", "Diffuse").getValue(groupInstance), Exception);

    // With a parent added, index 0 of Parents exists. The throw below therefore comes from the
    // property not allowing writes, not from an index out of range.
    osg::ref_ptr<osg::Group> parent = new osg::Group;
    parent->addChild(group.get());
    const PropertyInfo& parents = property("osg::Node", "Parents");
    EXPECT_THROW(parents.setArrayItem(groupInstance, 0, Value(parent.get())), Exception);
    // An array property is read item by item; asking for it as one value throws even though the
    // instance is of the right class.
    EXPECT_THROW(parents.getValue(groupInstance), Exception);
    EXPECT_THROW(matrix.getArrayItem(groupInstance, 0), Exception);
}

// Goes through array properties of several kinds: children and parents of nodes, drawables, the
// elements of a vertex array, primitive sets, a switch's value list and a texture's images. Counts
// and items are compared with the objects themselves.
TEST_F(PropertyAccess, ArrayPropertiesCountReadAndWriteItems)
{
    osg::ref_ptr<osg::Group> group = new osg::Group;
    osg::ref_ptr<osg::Node> first = new osg::Node;
    osg::ref_ptr<osg::Geode> second = new osg::Geode;
    osg::ref_ptr<osg::Group> replacement = new osg::Group;
    group->addChild(first.get());
    group->addChild(second.get());
    Value instance = instanceOf(group.get());

    const PropertyInfo& children = property("osg::Group", "Children");
    ASSERT_EQ(children.getNumArrayItems(instance), 2);
    Value item = children.getArrayItem(instance, 1);
    // The item carries two types: the declared one, a pointer to osg::Node, and the class of the
    // object it points to, here osg::Geode.
    EXPECT_EQ(item.getType().getQualifiedName(), "osg::Node *");
    EXPECT_EQ(item.getReferenced(), second.get());
    EXPECT_EQ(item.getInstanceType().getQualifiedName(), "osg::Geode");
    children.setArrayItem(instance, 0, Value(replacement.get()));
    EXPECT_EQ(group->getChild(0), replacement.get());
    // Two children make 0 and 1 the valid indices. 2 is one past the end and -1 lies before the
    // start; the read and the write must each throw rather than clamp or append.
    EXPECT_THROW(children.getArrayItem(instance, 2), Exception);
    EXPECT_THROW(children.setArrayItem(instance, -1, Value(replacement.get())), Exception);
    // A StateSet is an osg::Referenced like the children, but not a Node, so the item's type has
    // to be checked on a write even when the index is good.
    osg::ref_ptr<osg::StateSet> notANode = new osg::StateSet;
    EXPECT_THROW(children.setArrayItem(instance, 0, Value(notANode.get())), Exception);

    // The geode sits in slot 1 and the replacement went into slot 0, so the geode still has the
    // group as its one parent.
    Value childInstance = instanceOf(second.get());
    const PropertyInfo& parents = property("osg::Node", "Parents");
    ASSERT_EQ(parents.getNumArrayItems(childInstance), 1);
    EXPECT_EQ(parents.getArrayItem(childInstance, 0).getReferenced(), group.get());

    osg::ref_ptr<osg::Geometry> geometry = new osg::Geometry;
    osg::ref_ptr<osg::Vec3Array> vertices = new osg::Vec3Array;
    vertices->push_back(osg::Vec3(0, 0, 0));
    vertices->push_back(osg::Vec3(1, 2, 3));
    geometry->setVertexArray(vertices.get());
    geometry->addPrimitiveSet(new osg::DrawArrays(GL_LINES, 0, 2));
    second->addDrawable(geometry.get());

    const PropertyInfo& drawables = property("osg::Geode", "Drawables");
    ASSERT_EQ(drawables.getNumArrayItems(childInstance), 1);
    EXPECT_EQ(drawables.getArrayItem(childInstance, 0).getInstanceType().getQualifiedName(), "osg::Geometry");

    Value vertexInstance = instanceOf(vertices.get());
    const PropertyInfo& items = property("osg::Vec3Array", "vector");
    ASSERT_EQ(items.getNumArrayItems(vertexInstance), 2);
    EXPECT_EQ(variant_cast<osg::Vec3f>(items.getArrayItem(vertexInstance, 1)), osg::Vec3f(1, 2, 3));
    // Items are converted to the element type as whole properties are: a double vector goes into a
    // float array, and the array itself is checked next.
    items.setArrayItem(vertexInstance, 0, Value(osg::Vec3d(7, 8, 9)));
    EXPECT_EQ((*vertices)[0], osg::Vec3f(7, 8, 9));

    Value geometryInstance = instanceOf(geometry.get());
    const PropertyInfo& primitives = property("osg::Geometry", "PrimitiveSetList");
    ASSERT_EQ(primitives.getNumArrayItems(geometryInstance), 1);
    EXPECT_EQ(primitives.getArrayItem(geometryInstance, 0).getInstanceType().getQualifiedName(), "osg::DrawArrays");
    // Compares addresses: the property must give the array the geometry holds, not a copy with
    // equal contents.
    EXPECT_EQ(property("osg::Geometry", "VertexArray").getValue(geometryInstance).getReferenced(), vertices.get());

    // A list serializer's items travel through its stream.
    osg::ref_ptr<osg::Switch> switchNode = new osg::Switch;
    // The two children start with different values, true and false, so reading item 1 as false
    // shows that the index is honoured.
    switchNode->addChild(new osg::Node, true);
    switchNode->addChild(new osg::Node, false);
    Value switchInstance = instanceOf(switchNode.get());
    const PropertyInfo& values = property("osg::Switch", "ValueList");
    ASSERT_EQ(values.getNumArrayItems(switchInstance), 2);
    EXPECT_FALSE(variant_cast<bool>(values.getArrayItem(switchInstance, 1)));
    values.setArrayItem(switchInstance, 1, Value(true));
    EXPECT_TRUE(switchNode->getValue(1));
    // Item 0 was true before the write and has to stay so: writing one item through the stream
    // must not disturb its neighbour.
    EXPECT_TRUE(switchNode->getValue(0));

    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D(new osg::Image);
    Value textureInstance = instanceOf(texture.get());
    const PropertyInfo& images = property("osg::Texture", "Images");
    ASSERT_EQ(images.getNumArrayItems(textureInstance), 1);
    EXPECT_EQ(images.getArrayItem(textureInstance, 0).getReferenced(), texture->getImage());
}

TEST_F(PropertyAccess, IndexedPropertiesTakeEnumerationIndicesGivenAsInt)
{
    osg::ref_ptr<osg::Material> material = new osg::Material;
    // Different colours on the two faces, red in front and blue behind, so an index that is
    // ignored or swapped gives a visible mismatch.
    material->setDiffuse(osg::Material::FRONT, osg::Vec4(1, 0, 0, 1));
    material->setDiffuse(osg::Material::BACK, osg::Vec4(0, 0, 1, 1));
    Value instance = instanceOf(material.get());
    const PropertyInfo& diffuse = property("osg::Material", "Diffuse");

    // The face enumerators have the values of the GL constants, so these ints name FRONT and BACK
    // once converted to the property's index type.
    ValueList front{Value(int(GL_FRONT))};
    ValueList back{Value(int(GL_BACK))};
    EXPECT_EQ(variant_cast<osg::Vec4f>(diffuse.getIndexedValue(instance, front)), osg::Vec4f(1, 0, 0, 1));
    EXPECT_EQ(variant_cast<osg::Vec4f>(diffuse.getIndexedValue(instance, back)), osg::Vec4f(0, 0, 1, 1));
    diffuse.setIndexedValue(instance, back, Value(osg::Vec4d(0, 1, 0, 1)));
    EXPECT_EQ(material->getDiffuse(osg::Material::BACK), osg::Vec4f(0, 1, 0, 1));
    // The write to the back face turned it green; the front must have kept its red.
    EXPECT_EQ(material->getDiffuse(osg::Material::FRONT), osg::Vec4f(1, 0, 0, 1));

    // Here the index is the enumerator itself, not an int. FRONT_AND_BACK addresses both faces, so
    // a single write shows up in both of the reads below.
    ValueList both{Value(osg::Material::FRONT_AND_BACK)};
    property("osg::Material", "Shininess").setIndexedValue(instance, both, Value(32.0));
    EXPECT_EQ(material->getShininess(osg::Material::FRONT), 32.0f);
    EXPECT_EQ(material->getShininess(osg::Material::BACK), 32.0f);

    // Diffuse takes exactly one index. An empty list, a list of two and an index that does not
    // convert to a face are each refused, and so is a plain read without an index.
    ValueList none;
    ValueList two{Value(int(GL_FRONT)), Value(int(GL_BACK))};
    ValueList notAnIndex{Value(std::string("front"))};
    EXPECT_THROW(diffuse.getIndexedValue(instance, none), Exception);
    EXPECT_THROW(diffuse.getIndexedValue(instance, two), Exception);
    EXPECT_THROW(diffuse.getIndexedValue(instance, notAnIndex), Exception);
    EXPECT_THROW(diffuse.getValue(instance), Exception);

    osg::ref_ptr<osg::Texture2D> texture = new osg::Texture2D;
    Value textureInstance = instanceOf(texture.get());
    ValueList wrapS{Value(int(osg::Texture::WRAP_S))};
    ValueList wrapT{Value(int(osg::Texture::WRAP_T))};
    const PropertyInfo& wrap = property("osg::Texture", "Wrap");
    wrap.setIndexedValue(textureInstance, wrapS, Value(int(osg::Texture::REPEAT)));
    EXPECT_EQ(texture->getWrap(osg::Texture::WRAP_S), osg::Texture::REPEAT);
    // The T direction still has its default, which is not REPEAT, so the write reached the S
    // direction alone.
    EXPECT_NE(texture->getWrap(osg::Texture::WRAP_T), osg::Texture::REPEAT);
    Value read = wrap.getIndexedValue(textureInstance, wrapS);
    // An indexed read keeps the property's own type too, although the value was written as an int;
    // the cast on the next line then turns it into a number.
    EXPECT_EQ(&read.getType(), &wrap.getPropertyType());
    EXPECT_EQ(variant_cast<int>(read), int(osg::Texture::REPEAT));

    ValueList magnification{Value(int(osg::Texture::MAG_FILTER))};
    property("osg::Texture", "Filter").setIndexedValue(textureInstance, magnification, Value(int(osg::Texture::NEAREST)));
    EXPECT_EQ(texture->getFilter(osg::Texture::MAG_FILTER), osg::Texture::NEAREST);

    osg::ref_ptr<osg::PolygonMode> polygonMode = new osg::PolygonMode;
    Value polygonInstance = instanceOf(polygonMode.get());
    ValueList backFaces{Value(int(osg::PolygonMode::BACK))};
    property("osg::PolygonMode", "Mode").setIndexedValue(polygonInstance, backFaces, Value(int(GL_LINE)));
    EXPECT_EQ(polygonMode->getMode(osg::PolygonMode::BACK), osg::PolygonMode::LINE);
}

// A mode's index is a GL constant rather than one of a short list of enumerators, and its value is
// a combination of StateAttribute flags, not a plain on or off.
TEST_F(PropertyAccess, StateSetModesAreIndexedByAnyGlMode)
{
    osg::ref_ptr<osg::StateSet> stateSet = new osg::StateSet;
    // OFF is 0 and OVERRIDE is 2, so the combined value is 2. Reading it back whole shows that the
    // override bit survives, which a conversion to bool would lose.
    stateSet->setMode(GL_LIGHTING, osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE);
    Value instance = instanceOf(stateSet.get());
    const PropertyInfo& mode = property("osg::StateSet", "Mode");

    ValueList lighting{Value(GLenum(GL_LIGHTING))};
    EXPECT_EQ(variant_cast<unsigned int>(mode.getIndexedValue(instance, lighting)),
              unsigned(osg::StateAttribute::OFF | osg::StateAttribute::OVERRIDE));
    // The index arrives as a long and the value as an int, so both are converted. GL_BLEND was not
    // set on this state set before, so the write has to add the mode and not just change it.
    ValueList blend{Value(long(GL_BLEND))};
    mode.setIndexedValue(instance, blend, Value(int(osg::StateAttribute::ON)));
    EXPECT_EQ(stateSet->getMode(GL_BLEND), unsigned(osg::StateAttribute::ON));
}
