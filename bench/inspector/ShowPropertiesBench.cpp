// Listing an object in the inspector (every reflected property turned into
// rows) for the heaviest objects of the sample scenes, against reading the
// same properties straight through osgDB::ClassInterface. Prints the
// milliseconds per object and the ratio.
#include "BenchTable.h"
#include "inspector/wxOsgPropGrid.h"

#include <osg/NodeVisitor>
#include <osg/Geode>
#include <osgDB/ClassInterface>
#include <osgDB/ReadFile>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <zel/ReflectorManager.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

/** Every node, drawable, state set and attribute of a scene, once each. */
class Collector : public osg::NodeVisitor
{
public:
    Collector() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}

    std::set<osg::Object*> objects;

    void apply(osg::Node& node) override
    {
        add(&node);
        traverse(node);
    }

    void apply(osg::Drawable& drawable) override { add(&drawable); }

private:
    void add(osg::Object* object)
    {
        objects.insert(object);
        if (osg::Node* node = dynamic_cast<osg::Node*>(object))
            if (osg::StateSet* stateSet = node->getStateSet())
            {
                objects.insert(stateSet);
                for (auto& entry : stateSet->getAttributeList())
                    objects.insert(entry.second.first.get());
                for (auto& unit : stateSet->getTextureAttributeList())
                    for (auto& entry : unit)
                        objects.insert(entry.second.first.get());
            }
    }
};

size_t propertyCount(osg::Object* object)
{
    osgIntrospection::PropertyInfoList properties;
    osgIntrospection::Reflection::getObjectType(object).getAllProperties(properties);
    return properties.size();
}

/** Reads every property osgDB's serializers offer for `object` by its type. */
size_t readThroughClassInterface(osgDB::ClassInterface& classes, const osg::Object* object)
{
    osgDB::ClassInterface::PropertyMap properties;
    classes.getSupportedProperties(object, properties);
    size_t read = 0;
    for (const auto& property : properties)
    {
        typedef osgDB::BaseSerializer S;
        bool ok = false;
        switch (property.second)
        {
        case S::RW_BOOL: { bool v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_INT: case S::RW_ENUM: { int v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_UINT: case S::RW_GLENUM: { unsigned int v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_FLOAT: { float v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_DOUBLE: { double v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_STRING: { std::string v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_VEC3F: { osg::Vec3f v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_VEC4F: { osg::Vec4f v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_VEC3D: { osg::Vec3d v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_MATRIXD: { osg::Matrixd v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_MATRIXF: { osg::Matrixf v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_QUAT: { osg::Quat v; ok = classes.getProperty(object, property.first, v); break; }
        case S::RW_OBJECT: case S::RW_IMAGE:
        {
            osg::Object* v = nullptr;
            ok = classes.getProperty(object, property.first, v);
            break;
        }
        default: break;
        }
        read += ok;
    }
    return read;
}

template <class Work>
double milliseconds(Work work)
{
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();
    osg::ref_ptr<zel::ReflectorManager> reflection = new zel::ReflectorManager;

    std::vector<osg::ref_ptr<osg::Node>> scenes;
    Collector collector;
    for (const char* name : {"cow.osg", "glider.osg", "dumptruck.osg", "cessna.osg", "spaceship.osgt"})
        if (osg::ref_ptr<osg::Node> scene = osgDB::readRefNodeFile(std::string(SCENEWRIGHT_DATA_DIR) + "/" + name))
        {
            scene->accept(collector);
            scenes.push_back(scene);
        }

    // the heaviest: the objects with the most reflected properties
    std::vector<osg::Object*> objects(collector.objects.begin(), collector.objects.end());
    std::sort(objects.begin(), objects.end(),
              [](osg::Object* a, osg::Object* b) { return propertyCount(a) > propertyCount(b); });
    objects.resize(std::min<size_t>(objects.size(), 12));

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(400, 800));
    wxOsgPropGrid* grid = new wxOsgPropGrid(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxPG_TOOLBAR | wxPG_DESCRIPTION, "propGrid");
    frame->Show();

    const int rounds = 5;
    double shown = milliseconds([&]() {
        for (int round = 0; round < rounds; ++round)
            for (osg::Object* object : objects)
                grid->setObject(object, true, true, true);
    });
    osgDB::ClassInterface classes;
    size_t values = 0;
    double read = milliseconds([&]() {
        for (int round = 0; round < rounds; ++round)
            for (osg::Object* object : objects)
                values += readThroughClassInterface(classes, object);
    });

    double perShown = shown / (rounds * objects.size()), perRead = read / (rounds * objects.size());
    std::printf("%zu heaviest objects (%s first): showObjectProperties %.3f ms per object, ClassInterface reads "
                "(%zu values) %.3f ms per object; ratio %.1f\n",
                objects.size(), objects.empty() ? "-" : objects.front()->className(), perShown, values / rounds,
                perRead, perShown / perRead);

    bench::row("inspector rows of the " + std::to_string(objects.size()) +
                   " heaviest sample objects / osgDB::ClassInterface reads",
               perShown, perRead, "ms", "-", 3);
    grid->setObject(nullptr, false, false, true);
    frame->Destroy();
    reflection = nullptr;
    wxEntryCleanup();
    return 0;
}
