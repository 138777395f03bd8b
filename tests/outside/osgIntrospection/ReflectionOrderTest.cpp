// The reflection data is read at its first use, not when the reflector
// manager is made; the declarations the manager leaves for then run once,
// whether the first use is a query or a library declaring its own classes
// (the field library does, when its registry is first made).
#include <zel/ReflectorManager.h>

#include <osgField/Registry.h>

#include <osgIntrospection/Reflection.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

using namespace osgIntrospection;

namespace {

bool mapped(const std::string& part)
{
    std::ifstream maps("/proc/self/maps");
    std::string line;
    while (std::getline(maps, line))
        if (line.find(part) != std::string::npos)
            return true;
    return false;
}

} // namespace

TEST(ReflectionOrder, TheDataIsReadAtItsFirstUseEvenWhenThatIsALibraryDeclaringItsOwn)
{
    osg::ref_ptr<zel::ReflectorManager> reflector = new zel::ReflectorManager;
    EXPECT_FALSE(mapped("osgdb_serializers_osg.so")) << "made, the manager reads nothing yet";

    // the field library declares its classes itself before any query
    ASSERT_NE(osgField::Registry::instance(), nullptr);
    EXPECT_TRUE(mapped("osgdb_serializers_osg.so"));

    const Type& field = Reflection::getType("osgField::Field");
    ASSERT_TRUE(field.isDefined());
    ASSERT_EQ(field.getNumBaseTypes(), 1u);
    EXPECT_EQ(field.getBaseType(0).getQualifiedName(), "osg::Object");
    // what the manager left for the load was declared with it
    EXPECT_TRUE(Reflection::getType("zel::ViewManager").isDefined());
    EXPECT_TRUE(Reflection::getType("osg::MatrixTransform").isDefined());
    reflector = nullptr;
}
