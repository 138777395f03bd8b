// Typing into the scene tree's search box on a scene of about 100 000
// objects: each keystroke filters the tree (match, rebuild of the shown
// items, layout). Prints each keystroke's milliseconds, against a plain walk
// of the scene and a full build of the tree measured in the same run. The
// aim is 100 ms a keystroke.
#include "BenchStats.h"
#include "BenchTable.h"
#include "TriangleGeode.h"
#include "scenetree/wxOsgTreeCtrl.h"

#include <osg/Geode>
#include <osg/Geometry>
#include <osg/Material>
#include <osg/MatrixTransform>
#include <osg/NodeVisitor>

#include <wx/app.h>
#include <wx/frame.h>
#include <wx/init.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

using bench::median;
using bench::milliseconds;

namespace {

/** Groups of named transforms of named geodes, each geode a drawable with a
 *  state set and a material: six objects per geode branch. */
osg::ref_ptr<osg::Group> makeScene(int groups, int transforms, int geodes)
{
    osg::ref_ptr<osg::Group> root = new osg::Group;
    for (int g = 0; g < groups; ++g)
    {
        osg::ref_ptr<osg::Group> group = new osg::Group;
        group->setName("section " + std::to_string(g));
        for (int t = 0; t < transforms; ++t)
        {
            osg::ref_ptr<osg::MatrixTransform> transform = new osg::MatrixTransform(osg::Matrix::translate(t, g, 0));
            transform->setName("frame " + std::to_string(g) + "." + std::to_string(t));
            for (int i = 0; i < geodes; ++i)
            {
                osg::ref_ptr<osg::Geode> geode = bench::triangleGeode();
                geode->setName("bolt " + std::to_string((g * transforms + t) * geodes + i));
                transform->addChild(geode.get());
            }
            group->addChild(transform.get());
        }
        root->addChild(group.get());
    }
    return root;
}

/** The baseline: every object the tree lists, met once, named or not. */
class Walk : public osg::NodeVisitor
{
public:
    Walk() : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN) {}
    size_t objects = 0;

    // drawables are a geode's children: the walk meets them too
    void apply(osg::Node& node) override
    {
        ++objects;
        if (osg::StateSet* stateSet = node.getStateSet())
            objects += 1 + stateSet->getAttributeList().size();
        traverse(node);
    }
};

} // namespace

int main(int argc, char** argv)
{
    wxApp::SetInstance(new wxApp);
    if (!wxEntryStart(argc, argv))
        return 2;
    wxTheApp->CallOnInit();

    // 20 x 50 x 25 geodes: about 100 000 objects
    osg::ref_ptr<osg::Group> scene = makeScene(20, 50, 25);

    wxFrame* frame = new wxFrame(nullptr, wxID_ANY, "bench", wxDefaultPosition, wxSize(400, 600));
    wxOsgTreeCtrl* tree = new wxOsgTreeCtrl(frame, wxID_ANY);
    frame->Show();

    std::vector<double> walks;
    size_t objects = 0;
    for (int run = 0; run < 5; ++run)
        walks.push_back(milliseconds([&]() {
            Walk walk;
            scene->accept(walk);
            objects = walk.objects;
        }));
    const double walk = median(walks);

    // a build as the editor does it: the items, then the layout of the
    // first paint
    std::vector<double> builds;
    for (int run = 0; run < 3; ++run)
        builds.push_back(milliseconds([&]() {
            tree->buildTree(scene.get());
            tree->OnInternalIdle();
        }));
    const double build = median(builds);
    std::printf("scene of %zu objects, tree of %zu items\n", objects, static_cast<size_t>(tree->GetCount()));
    std::printf("baseline: plain walk of the scene %.1f ms; buildTree %.1f ms\n", walk, build);

    // typing "bolt 12", a text that matches less and less, one more key that
    // matches nothing, then erasing it all
    const std::string typed = "bolt 12x";
    std::vector<std::string> texts;
    for (size_t i = 1; i <= typed.size(); ++i)
        texts.push_back(typed.substr(0, i));
    for (size_t i = typed.size() - 1; i-- > 0;)
        texts.push_back(typed.substr(0, i));
    // each keystroke to the tree painted again
    auto typeAll = [&](const char* how) {
        double worst = 0;
        for (const std::string& text : texts)
        {
            double filter = milliseconds([&]() { tree->setFilter(text); });
            double layout = milliseconds([&]() {
                tree->OnInternalIdle();
                tree->Refresh();
                tree->Update();
            });
            double ms = filter + layout;
            worst = std::max(worst, ms);
            std::printf("%s: keystroke to \"%s\": %zu matches, %zu items shown, %.1f ms (filter %.1f, layout and "
                        "paint %.1f; %.2f x walk, %.2f x build)\n",
                        how, text.c_str(), tree->getMatchCount(), static_cast<size_t>(tree->GetCount()), ms, filter,
                        layout, ms / walk, ms / build);
        }
        return worst;
    };

    // typed at once after a rebuild, the box not focused before
    const double cold = typeAll("cold");

    // as the editor does it: the box takes the focus, the tree readies its
    // filter in idle-time slices, then the user types
    tree->setFilter("");
    tree->buildTree(scene.get());
    tree->OnInternalIdle();
    tree->prepareFilter();
    double slice = 0, readying = 0;
    for (bool more = true; more;)
    {
        double ms = milliseconds([&]() { more = wxTheApp->ProcessIdle(); });
        slice = std::max(slice, ms);
        readying += ms;
    }
    std::printf("readying the filter at idle: %.1f ms in all, longest slice %.1f ms\n", readying, slice);
    const double focused = typeAll("focused");

    tree->setFilter("bolt 12");
    double step = median({milliseconds([&]() { tree->selectNextMatch(); }),
                          milliseconds([&]() { tree->selectNextMatch(); }),
                          milliseconds([&]() { tree->selectNextMatch(); })});
    std::printf("next match (Enter): %.2f ms\n", step);
    const std::string size = std::to_string(objects / 1000) + "k objects";
    bench::row("search: worst keystroke on " + size + ", box focused first / buildTree", focused, build, "ms",
               "100 ms");
    bench::row("search: worst keystroke on " + size + ", typed at once after a rebuild / buildTree", cold, build,
               "ms", "100 ms");
    bench::row("search: longest idle slice readying the filter on " + size, slice, 0, "ms", "under a 60 Hz frame");

    frame->Destroy();
    wxEntryCleanup();
    return 0;
}
