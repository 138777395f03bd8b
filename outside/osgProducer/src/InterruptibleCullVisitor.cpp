/*
 * Makes a cull traversal that can stop early: each apply() asks stopping() and hands the node to
 * OSG's own cull only while the answer is no. The flag pointer is thread_local, set by an Arm and
 * cleared when it ends, so a cull on another thread does not see it.
 */
#include "InterruptibleCullVisitor.h"

namespace osgProducer {

namespace {

thread_local const bool* armedFlag = nullptr;

} // namespace

void InterruptibleCullVisitor::install()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // OSG clones this prototype for new cull visitors, so visitors made before the call stay plain
    // ones.
    osgUtil::CullVisitor::prototype() = new InterruptibleCullVisitor;
}

InterruptibleCullVisitor::Arm::Arm(const bool* flag)
{
    armedFlag = flag;
}

InterruptibleCullVisitor::Arm::~Arm()
{
    // Goes back to null, not to an earlier flag: arms on one thread do not nest.
    armedFlag = nullptr;
}

bool InterruptibleCullVisitor::stopping()
{
    // a load of a flag the compiler cannot keep: cheaper than counting
    return armedFlag && *armedFlag;
}

void InterruptibleCullVisitor::apply(osg::Node& node)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(node);
}

void InterruptibleCullVisitor::apply(osg::Group& node)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(node);
}

void InterruptibleCullVisitor::apply(osg::Transform& node)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(node);
}

void InterruptibleCullVisitor::apply(osg::Geode& node)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(node);
}

void InterruptibleCullVisitor::apply(osg::Switch& node)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(node);
}

void InterruptibleCullVisitor::apply(osg::LOD& node)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(node);
}

void InterruptibleCullVisitor::apply(osg::Drawable& drawable)
{
    if (!stopping())
        osgUtil::CullVisitor::apply(drawable);
}

} // namespace osgProducer
