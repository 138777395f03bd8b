#pragma once

struct SceneChange;

/** A view of the scene document: told after each change of the document,
 *  it shows the document as it now is. */
class SceneListener
{
public:
    virtual ~SceneListener() = default;
    virtual void sceneChanged(const SceneChange& change) = 0;
};
