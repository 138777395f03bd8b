/*
 * Connects the shader editor with the document and with the viewer's drawing. An applied source
 * goes to the document, whose change notice reaches sceneChanged; that sets _waiting, and
 * frameDrawn then looks after each frame until a context has built the program again. The shader
 * is only observed, so each step locks it first and does nothing once it is gone. The dialog is
 * held weakly as well and is made anew by edit when it no longer exists.
 */
#include "app/ShaderView.h"

#include "document/SceneDocument.h"

#include <osg/Camera>
#include <osg/GraphicsContext>
#include <osg/Notify>
#include <osg/Program>
#include <osg/State>
#include <osgProducer/Camera.h>
#include <osgProducer/Viewer.h>

#include <wx/textctrl.h>

#include <algorithm>

ShaderView::ShaderView(SceneDocument& document, wxWindow* parent)
    : _document(document), _parent(parent)
{
    _document.addListener(this);
}

ShaderView::~ShaderView()
{
    _document.removeListener(this);
}

void ShaderView::edit(osg::Shader* shader)
{
    if (!shader)
        return;
    // The weak reference turns null when the window is destroyed, so this covers both the first
    // use and a later reopening.
    if (!_dialog)
    {
        // the user has been told why there is none
        _dialog = wxOsgShaderDialog::create(_parent);
        if (!_dialog)
            return;
        _dialog->setApplyHandler([this](const std::string& source) { apply(source); });
    }
    _shader = shader;
    // A result still awaited for the previous shader must not appear under the new one.
    _waiting = false;
    _dialog->setShader(subjectOf(shader), shader->getShaderSource());
    _dialog->Show();
    _dialog->Raise();
}

wxString ShaderView::subjectOf(const osg::Shader* shader) const
{
    return wxString::Format("%s shader \"%s\"", shader->getTypename(), wxString::FromUTF8(shader->getName().c_str()));
}

void ShaderView::apply(const std::string& source)
{
    osg::ref_ptr<osg::Shader> shader;
    // The lock keeps the shader alive until the method returns; it fails when the shader has been
    // deleted.
    if (!_shader.lock(shader) || !_dialog)
        return;
    // The same source causes no change and no new build, so the log already shown is kept.
    if (source == shader->getShaderSource())
    {
        _dialog->showResult("The source is unchanged.", _dialog->getLog()->GetValue());
        return;
    }
    if (!_document.setShaderSource(shader.get(), source))
        _dialog->showResult("The shader no longer belongs to the scene: nothing was changed.", wxString());
}

void ShaderView::sceneChanged(const SceneChange& change)
{
    osg::ref_ptr<osg::Shader> shader;
    if (!_dialog || !_shader.lock(shader))
        return;
    if (change.origin == SceneChange::REPLACED && change.kind == SceneChange::STRUCTURE)
    {
        // the shader belongs to a scene no longer shown
        _shader = nullptr;
        _waiting = false;
        _dialog->Hide();
        return;
    }
    // Changes that do not name this shader are ignored, so the logs shown stay until the shader
    // itself changes.
    if (change.kind != SceneChange::PROPERTY ||
        std::find(change.objects.begin(), change.objects.end(), shader) == change.objects.end())
        return;
    // Undo and Redo put their source into the editor; an Apply shows it already
    if (change.origin != SceneChange::EDITED)
        _dialog->setShader(subjectOf(shader.get()), shader->getShaderSource());
    _waiting = true;
    _dialog->showResult("Applied: waiting for the viewer to compile and link it.", wxString());
}

// Adds one context's results to those gathered so far: `compiled` and `linked` start true and a
// single failure turns them false for good. The log grows by an entry for each program, so a
// shader used by two programs and drawn on two contexts can give four link entries. _shader is not
// tested here; the caller has to hold a lock on it.
bool ShaderView::readLogs(osg::State& state, const std::vector<osg::Program*>& programs, bool* compiled,
                          bool* linked, std::string* log) const
{
    osg::Shader* shader = _shader.get();
    bool built = false;
    for (osg::Program* program : programs)
    {
        osg::Program::PerContextProgram* pcp = program->getPCP(state);
        // not drawn yet since the change
        if (!pcp || pcp->needsLink())
            continue;
        if (osg::Shader::PerContextShader* pcs = shader->getPCS(state))
        {
            // The program is left out while its shader awaits compiling, so that an old state is
            // not reported as the new result.
            if (pcs->needsCompile())
                continue;
            *compiled = *compiled && pcs->isCompiled();
            // a compiled shader's log is not shown: Mesa, taking a shader
            // from its cache, keeps the log of an earlier failed compile
            std::string text = "compiled\n";
            if (!pcs->isCompiled())
                pcs->getInfoLog(text);
            *log += "Compile log of the " + std::string(shader->getTypename()) + " shader: " + text;
        }
        *linked = *linked && pcp->isLinked();
        std::string text = "linked\n";
        if (!pcp->isLinked())
            program->getGlProgramInfoLog(state.getContextID(), text);
        *log += "Link log of program \"" + program->getName() + "\": " + text;
        built = true;
    }
    return built;
}

// Called after each frame, and returns at once unless a result is awaited. Waiting ends with the
// first frame after which at least one context has built a program; until then _waiting stays set
// and the next frame tries again.
void ShaderView::frameDrawn(osgProducer::Viewer* viewer)
{
    osg::ref_ptr<osg::Shader> shader;
    if (!_waiting || !_dialog || !viewer || !_shader.lock(shader))
        return;
    bool compiled = true;
    bool linked = true;
    std::string log;
    bool built = false;
    // Asked anew on each try, since the programs using the shader may change while the result is
    // awaited.
    std::vector<osg::Program*> programs = _document.programsOf(shader.get());
    for (unsigned int i = 0; i < viewer->getNumberOfCameras(); ++i)
    {
        osgProducer::Camera* camera = viewer->getCamera(i);
        osg::GraphicsContext* context = camera && camera->getOsgCamera() ? camera->getOsgCamera()->getGraphicsContext()
                                                                          : nullptr;
        if (context && context->getState() && readLogs(*context->getState(), programs, &compiled, &linked, &log))
            built = true;
    }
    if (!built)
        return;
    _waiting = false;
    // Compiling is judged before linking: a shader that fails to compile usually makes the link
    // fail too, and the compile error is the cause to show.
    wxString state = "Compiled and linked.";
    if (!compiled)
        state = "The source does not compile: the scene draws as the GL does without it.";
    else if (!linked)
        state = "The source compiles, but the program does not link.";
    _dialog->showResult(state, wxString::FromUTF8(log.c_str()));
    if (!compiled || !linked)
        OSG_WARN << subjectOf(shader.get()).utf8_str() << (compiled ? " does not link:\n" : " does not compile:\n")
                 << log << std::endl;
}
