// Listing an object in the inspector, as the user sees it: from a real click
// on the object's item in a tree to the grid painted with every reflected
// property of the object. The objects are the heaviest of the sample scenes
// (the most reflected properties). No baseline does the same work, so the
// figures are absolute: the first click on each object (nothing of it
// listed before) and the later ones, in milliseconds per click.
#include "BenchStats.h"
#include "BenchTable.h"
#include "inspector/wxOsgPropGrid.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/NodeVisitor>
#include <osg/Geode>
#include <osgDB/ReadFile>
#include <osgIntrospection/PropertyInfo.h>
#include <osgIntrospection/Reflection.h>
#include <osgIntrospection/Type.h>
#include <zel/ReflectorManager.h>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/utils.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

using bench::median;

namespace {

using Clock = std::chrono::steady_clock;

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

void settle(int ms)
{
    auto end = Clock::now() + std::chrono::milliseconds(ms);
    while (Clock::now() < end)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(5);
    }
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

    // a tree of the objects beside the inspector, wired as the main frame
    // wires its scene tree
    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxPoint(0, 0), wxSize(800, 800));
    wxOsgTreeCtrl* tree = new wxOsgTreeCtrl(frame, wxID_ANY);
    wxOsgPropGrid* grid = new wxOsgPropGrid(frame, wxID_ANY, wxDefaultPosition, wxDefaultSize,
                                            wxPG_TOOLBAR | wxPG_DESCRIPTION, "propGrid");
    wxBoxSizer* sizer = new wxBoxSizer(wxHORIZONTAL);
    sizer->Add(tree, 1, wxEXPAND);
    sizer->Add(grid, 2, wxEXPAND);
    frame->SetSizer(sizer);
    wxTreeItemId root = tree->AddRoot("objects");
    std::vector<wxTreeItemId> items;
    for (osg::Object* object : objects)
        items.push_back(tree->appendObjectItem(root, object->className(), object));
    tree->Expand(root);

    bool chosen = false, painted = false;
    tree->Bind(wxEVT_TREE_SEL_CHANGED, [&](wxTreeEvent& event) {
        grid->setObject(tree->getItemObject(event.GetItem()), false, false, true);
        chosen = true;
    });
    grid->GetGrid()->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        if (chosen)
            painted = true;
        event.Skip();
    });
    frame->Show();
    frame->Raise();
    settle(1000);

    // clicks sent straight to the display: the toolkit's own simulator
    // waits about 20 ms around each click it sends, which is not the
    // editor's time
    Display* display = XOpenDisplay(nullptr);
    if (!display)
    {
        std::fprintf(stderr, "bench_inspector needs an X display (run it under xvfb-run)\n");
        return 2;
    }
    std::vector<double> first, later;
    const int rounds = 4;
    for (int round = 0; round < rounds; ++round)
        for (size_t i = 0; i < items.size(); ++i)
        {
            wxRect rect;
            if (!tree->GetBoundingRect(items[i], rect, true))
            {
                std::fprintf(stderr, "bench_inspector: item %zu is not shown\n", i);
                return 1;
            }
            wxPoint at = tree->ClientToScreen(rect.GetPosition() + wxPoint(4, rect.height / 2));
            XTestFakeMotionEvent(display, -1, at.x, at.y, CurrentTime);
            XSync(display, False);
            settle(50);
            chosen = painted = false;
            auto start = Clock::now();
            XTestFakeButtonEvent(display, 1, True, CurrentTime);
            XTestFakeButtonEvent(display, 1, False, CurrentTime);
            XFlush(display);
            auto deadline = start + std::chrono::seconds(30);
            while (!(painted && grid->getCurrentObject() == objects[i]) && Clock::now() < deadline)
            {
                wxTheApp->Yield(true);
                wxTheApp->ProcessIdle();
            }
            double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            if (!painted || grid->getCurrentObject() != objects[i])
            {
                std::fprintf(stderr, "bench_inspector: the click on item %zu never showed its object\n", i);
                return 1;
            }
            (round == 0 ? first : later).push_back(ms);
        }

    std::printf("%zu heaviest objects (%s first, %zu properties): click to painted grid %.1f ms the first time "
                "(median; slowest %.1f ms), %.1f ms afterwards (median of %zu clicks)\n",
                objects.size(), objects.empty() ? "-" : objects.front()->className(),
                objects.empty() ? 0u : propertyCount(objects.front()), median(first),
                first.empty() ? 0.0 : *std::max_element(first.begin(), first.end()), median(later), later.size());

    bench::row("click to the painted grid of one of the " + std::to_string(objects.size()) +
                   " heaviest sample objects, first time",
               median(first), 0, "ms", "< 16.7 ms");
    bench::row("click to the painted grid of one of the " + std::to_string(objects.size()) +
                   " heaviest sample objects, afterwards",
               median(later), 0, "ms", "< 16.7 ms");
    XCloseDisplay(display);
    grid->setObject(nullptr, false, false, true);
    frame->Destroy();
    reflection = nullptr;
    wxEntryCleanup();
    return 0;
}
