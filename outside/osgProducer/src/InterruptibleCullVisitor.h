#pragma once

#include <osgUtil/CullVisitor>

namespace osgProducer {

/** The cull of a picture that can be given up half way. A host that draws
 *  on its GUI thread is deaf while a large scene is culled (a million
 *  objects take a large part of a second in software GL): while a picture
 *  is armed with the host's flag, the cull looks at the flag at every
 *  object, and once it is raised visits nothing more. The picture
 *  is then incomplete and must not be shown.
 *
 *  Arming is per thread: only a single-threaded frame, culled on the
 *  thread that armed it, can be interrupted. Every viewer's cull visitors
 *  are of this kind (see install()); unarmed, they cull as OSG's do. */
class InterruptibleCullVisitor : public osgUtil::CullVisitor
{
public:
    InterruptibleCullVisitor() = default;
    InterruptibleCullVisitor(const InterruptibleCullVisitor& other) : osg::Object(other), osgUtil::CullVisitor(other) {}

    using osgUtil::CullVisitor::clone;
    CullVisitor* clone() const override { return new InterruptibleCullVisitor(*this); }

    /** Makes every cull visitor OSG creates from now on one of these. */
    static void install();

    /** Arms the pictures culled on this thread with `flag` until the
     *  object ends. */
    class Arm
    {
    public:
        explicit Arm(const bool* flag);
        ~Arm();
        Arm(const Arm&) = delete;
        Arm& operator=(const Arm&) = delete;
    };

    /** True while this thread is armed and its flag is raised: the
     *  picture being made is given up. */
    static bool interrupted() { return stopping(); }

    using osgUtil::CullVisitor::apply;
    void apply(osg::Node& node) override;
    void apply(osg::Group& node) override;
    void apply(osg::Transform& node) override;
    void apply(osg::Geode& node) override;
    void apply(osg::Switch& node) override;
    void apply(osg::LOD& node) override;
    void apply(osg::Drawable& drawable) override;

protected:
    ~InterruptibleCullVisitor() override = default;

private:
    /** True when the cull is to stop here. */
    static bool stopping();
};

} // namespace osgProducer
