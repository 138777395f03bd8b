#pragma once

#include "document/SceneStep.h"

#include <osg/Shader>

#include <string>

/** A shader's source replaced by the shader editor's Apply: the source
 *  before and after, so that either can be put back; each time the shader
 *  is marked for the viewer to compile and link again on its next frame. */
class ShaderSourceStep : public SceneStep
{
public:
    ShaderSourceStep(osg::Shader* shader, const std::string& before, const std::string& after)
        : SceneStep("Edit Shader Source", SHOWS_PROPERTIES), _shader(shader), _before(before), _after(after)
    {
        setFocus(shader, shader);
    }

    bool Do() override
    {
        put(_after);
        return true;
    }

    bool Undo() override
    {
        put(_before);
        return true;
    }

    std::vector<osg::ref_ptr<osg::Referenced>> touched() const override { return {_shader.get()}; }

private:
    void put(const std::string& source)
    {
        _shader->setShaderSource(source);
        _shader->dirtyShader();
    }

    osg::ref_ptr<osg::Shader> _shader;
    std::string _before;
    std::string _after;
};
