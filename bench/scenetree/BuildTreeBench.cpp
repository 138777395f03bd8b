// Filling the scene tree from a generated scene of about 100 000 objects,
// against reading the same scene from a file: the tree should cost no more
// than loading (aim at half). The time of the tree runs until the user sees
// it: the build, then the layout the toolkit still owes and the first paint
// of the tree. Prints milliseconds and the ratio.
#include "BenchStats.h"
#include "BenchTable.h"
#include "TriangleGeode.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osgDB/ReadFile>
#include <osgDB/WriteFile>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using bench::median;
using bench::milliseconds;

namespace {

/** Groups of transforms of geodes, each geode a drawable with a state set
 *  and a material: six objects per geode branch. */
osg::ref_ptr<osg::Group> makeScene(int groups, int transforms, int geodes)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int g = 0; g < groups; ++g)
    {
        osg::ref_ptr<osg::Group> group = new osg::Group;
        group->setName("group");
        for (int t = 0; t < transforms; ++t)
        {
            osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrix::translate(t, g, 0));
            for (int i = 0; i < geodes; ++i)
            {
                osg::ref_ptr<osg::Geode> geode = bench::triangleGeode();
                transform->addChild(geode.get());
            }
            group->addChild(transform.get());
        }
        root->addChild(group.get());
    }
    return root;
}

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();

    // 20 x 50 x 25 geodes: 25 000 branches of geode, geometry, state set,
    // material, plus the groups and transforms: about 100 000 objects
    osg::ref_ptr<osg::Group> scene = makeScene(20, 50, 25);
    // the editor's own scene formats: the text one and the binary one
    const std::vector<std::string> files = {"/tmp/scenewright-bench-tree.osg", "/tmp/scenewright-bench-tree.ive"};
    for (const std::string& file : files)
        osgDB::writeNodeFile(*scene, file);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(400, 600));
    wxOsgTreeCtrl* tree = new wxOsgTreeCtrl(frame, wxID_ANY);
    frame->Show();

    // let the frame come on the screen and settle before timing
    for (int i = 0; i < 50; ++i)
    {
        wxTheApp->Yield(true);
        wxTheApp->ProcessIdle();
        wxMilliSleep(10);
    }
    bool painted = false;
    tree->Bind(wxEVT_PAINT, [&painted](wxPaintEvent& event) {
        painted = true;
        event.Skip();
    });

    std::vector<double> build;
    size_t items = 0;
    for (int run = 0; run < 3; ++run)
    {
        bool shown = true;
        build.push_back(milliseconds([&]() {
            painted = false;
            tree->buildTree(scene.get());
            // the layout the tree computes when idle, and its first paint
            auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
            while (!painted && std::chrono::steady_clock::now() < deadline)
            {
                wxTheApp->Yield(true);
                wxTheApp->ProcessIdle();
            }
            shown = painted;
        }));
        if (!shown)
        {
            std::fprintf(stderr, "bench_buildtree: the tree was never painted after buildTree\n");
            return 1;
        }
        items = tree->GetCount();
    }
    double b = median(build);
    std::printf("buildTree of %zu items, laid out and painted: %.1f ms\n", items, b);
    for (const std::string& file : files)
    {
        std::vector<double> load;
        for (int run = 0; run < 3; ++run)
        {
            // the clock stops before the scene read is freed: the tree's
            // side frees nothing inside its clock either
            osg::ref_ptr<osg::Node> read;
            load.push_back(milliseconds([&]() { read = osgDB::readRefNodeFile(file); }));
        }
        double l = median(load);
        std::printf("readNodeFile %s: %.1f ms; buildTree / read ratio %.2f (aim: 0.5 or less)\n", file.c_str(), l,
                    b / l);
        const bool text = file.substr(file.size() - 4) == ".osg";
        bench::row("buildTree of " + std::to_string(items) + " items / reading them as " + (text ? ".osg" : ".ive"), b,
                   l, "ms", text ? "<= 0.5" : "-", 0);
    }

    frame->Destroy();
    for (const std::string& file : files)
        std::remove(file.c_str());
    wxEntryCleanup();
    return 0;
}
