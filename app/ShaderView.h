#pragma once

#include "document/SceneListener.h"
#include "dialogs/wxOsgShaderDialog.h"

#include <osg/Shader>
#include <osg/observer_ptr>

#include <wx/weakref.h>

#include <vector>

class SceneDocument;
class wxWindow;

namespace osgProducer {
class Viewer;
}

/** The shader editor following the document: Apply replaces the shader's
 *  source through the document (one step each), Undo and Redo put their
 *  source back into the editor, and after each of them the GL's compile
 *  and link logs are read from the viewer's contexts once it has drawn the
 *  program again. The logs only exist on the context that drew, so they
 *  are read after a frame, on the thread that draws. */
class ShaderView : public SceneListener
{
public:
    ShaderView(SceneDocument& document, wxWindow* parent);
    ~ShaderView() override;

    /** Opens the editor on `shader`'s source. */
    void edit(osg::Shader* shader);
    /** The editor window, null until a shader was opened. */
    wxOsgShaderDialog* getDialog() const { return _dialog; }

    void sceneChanged(const SceneChange& change) override;
    /** After each frame: the logs of the changed source once it was drawn. */
    void frameDrawn(osgProducer::Viewer* viewer);

private:
    void apply(const std::string& source);
    wxString subjectOf(const osg::Shader* shader) const;
    /** Reads the result of compiling and linking on one context; false
     *  while that context has not yet built the program again. */
    bool readLogs(osg::State& state, const std::vector<osg::Program*>& programs, bool* compiled, bool* linked,
                  std::string* log) const;

    SceneDocument& _document;
    wxWindow* _parent;
    wxWeakRef<wxOsgShaderDialog> _dialog;
    osg::observer_ptr<osg::Shader> _shader;
    /** The source changed and its logs have not been read yet. */
    bool _waiting = false;
};
