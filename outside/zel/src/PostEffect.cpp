/*
 * Moves an effect's camera directly under the viewer's scene root, detaching it from its other
 * parents.
 */
#include <zel/PostEffect.h>

namespace zel {

void PostEffect::attachCamera(osg::Camera* camera, osgProducer::Viewer* viewer) const
{
    osg::Group* root = viewer && viewer->getSceneData() ? viewer->getSceneData()->asGroup() : nullptr;
    // Counts down because removeChild shortens the parent list being walked.
    for (int i = static_cast<int>(camera->getNumParents()) - 1; i >= 0; --i)
    {
        osg::Group* parent = camera->getParent(static_cast<unsigned int>(i));
        if (parent != root)
            parent->removeChild(camera);
    }
    if (root && !root->containsNode(camera))
        root->addChild(camera);
}

} // namespace zel
