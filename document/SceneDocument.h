#pragma once

#include "document/SceneChange.h"

#include <osg/Node>
#include <osg/ref_ptr>

#include <wx/string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class SceneHistory;
class SceneListener;
class SceneStep;
struct PropertyChange;

namespace osg {
class Group;
class Program;
class Shader;
}

namespace osgField {
class Field;
class PropertyField;
} // namespace osgField

/** The scene the user edits, as one document: its root, its fields, the
 *  history of its changes, the file it is kept in and whether it differs
 *  from that file. Every edit goes through it, is kept as a step of the
 *  history and is told to the views (the scene tree, the Fields page, the
 *  inspector, the viewer, the frame's title) as a SceneChange, so that no
 *  command has to know which of them show what it changed.
 *
 *  An edit the document refuses changes nothing, records nothing and tells
 *  nothing; where the user must learn why, it says so in `problem`. */
class SceneDocument
{
public:
    explicit SceneDocument(int historySteps);
    ~SceneDocument();

    SceneDocument(const SceneDocument&) = delete;
    SceneDocument& operator=(const SceneDocument&) = delete;

    /** The scene: never null, an empty group for a new scene. */
    osg::Node* getRoot() const { return _root.get(); }
    /** The file the scene was opened from or last saved to; empty for none. */
    const wxString& getFileName() const { return _fileName; }
    /** The scene differs from its file (or from the new or opened scene). */
    bool isModified() const;
    SceneHistory* getHistory() const { return _history.get(); }

    void addListener(SceneListener* listener);
    void removeListener(SceneListener* listener);

    /** Whether `object` belongs to the scene or its fields, rather than to
     *  what the view draws or keeps beside it (the managers, the selection
     *  highlight): a change of it is a change of the document. */
    bool holds(const osg::Referenced* object) const;

    // whole scenes
    /** An empty scene without fields, file or history. */
    void newScene();
    /** Takes `scene`, read from `fileName`, as the document, with no fields
     *  and no history. A read that failed (null) keeps the scene shown but
     *  no longer as the file's: the next save asks for a name. */
    void open(osg::Node* scene, const wxString& fileName);
    /** Writes the scene to `path` (temporary file beside it, then renamed)
     *  and the fields beside it; the scene is then that file's, unmodified.
     *  On failure nothing changes and `reason` says why; `fieldsMessage`
     *  says what the fields file left out. `progress` is told how far the
     *  save has come (zel::ProducerManager::saveNode); false gives it up. */
    bool save(const wxString& path, std::string* reason, wxString* fieldsMessage,
              const std::function<bool(double)>& progress = std::function<bool(double)>());
    /** Writes the scene and its fields to `path` as save does, but the
     *  scene stays its own file's and as modified as it was: a copy kept
     *  for the next start should the program die. */
    bool writeCopy(const wxString& path, std::string* reason, wxString* fieldsMessage);
    /** Takes `scene`, brought back from a copy of the changes to `fileName`
     *  (empty for a scene never saved), as open does; it stays modified
     *  until saved, and a save writes `fileName`. */
    void openRecovered(osg::Node* scene, const wxString& fileName);

    /** The file the fields of a scene file are kept in, beside it. */
    static wxString fieldsFileOf(const wxString& scenePath);
    /** Writes the fields beside `scenePath`; `message` says what went wrong
     *  or was left out, empty when all went well. */
    bool saveFields(const wxString& scenePath, wxString* message);
    /** Reads the fields kept beside `scenePath`, if any; `message` as above. */
    bool loadFields(const wxString& scenePath, wxString* message);

    // edits of the structure
    /** Adds `node` under `group` (Paste Item, Paste Item As Instance,
     *  Import File); refused when the scene would then be one the editor
     *  cannot show (too deep, or containing itself). `disabledRigs` lists
     *  the rigs whose skinning was switched off as it would crash. */
    bool addNode(const wxString& name, osg::Group* group, osg::Node* node, std::string* problem,
                 std::vector<std::string>* disabledRigs);
    /** Adds `nodes` under `group`, in order, as one step (files dropped
     *  together); none is added when one is refused. */
    bool addNodes(const wxString& name, osg::Group* group, const std::vector<osg::ref_ptr<osg::Node>>& nodes,
                  std::string* problem, std::vector<std::string>* disabledRigs);
    /** New Node: `object` under `parent` as zel's editing rules place it
     *  (a texture attribute on `unit`). The rules act on the scene the
     *  producer manager shows, which the viewer's view keeps the root. */
    bool addObject(osg::Referenced* parent, osg::Referenced* object, int unit);
    /** Remove Item: takes `object` (its `occurrence`-th reference) from
     *  `owner`, which must lie in the scene. */
    bool remove(osg::Referenced* owner, osg::Referenced* object, unsigned int occurrence);
    /** Moves the `occurrence`-th reference to `node` from `from` to `to`,
     *  or with `instance` adds it there once more. */
    bool moveNode(osg::Node* node, osg::Group* from, unsigned int occurrence, osg::Group* to, bool instance,
                  std::string* problem);
    /** Puts `replacement` in the place of `node` wherever the scene holds it
     *  (Optimize Sub Tree); `node` may be the root. */
    bool replaceNode(const wxString& name, osg::Node* node, osg::Node* replacement);
    /** A change of what `owner` holds that the inspector makes while
     *  showing `object` (the override value of an attribute). */
    bool changeContents(const wxString& name, osg::Referenced* owner, osg::Referenced* object,
                        const std::function<bool()>& change);

    // edits of values
    /** Keeps the values the inspector stored as one step; false (nothing
     *  kept) for an object of the view rather than of the scene. */
    bool recordProperties(const wxString& name, const std::vector<PropertyChange>& changes);
    /** Replaces the source of `shader`, which a program of the scene holds,
     *  as one step; the viewer compiles and links it again on its next
     *  frame. False (nothing kept) for the same source or a shader of no
     *  program of the scene. */
    bool setShaderSource(osg::Shader* shader, const std::string& source);
    /** The programs of the scene's state sets that hold `shader`: a shader
     *  knows none of them itself. */
    std::vector<osg::Program*> programsOf(const osg::Shader* shader) const;

    // edits of the fields
    /** A new field of `kind` named `name`. When `current` takes it as its
     *  input and `asSource` says yes, it is connected to it. Null when no
     *  field of that kind can be made. */
    osgField::Field* newField(const std::string& kind, const std::string& name, osgField::Field* current,
                              const std::function<bool()>& asSource);
    bool connectField(osgField::Field* target, osgField::Field* source);
    bool disconnectField(osgField::Field* field);
    bool removeField(osgField::Field* field);
    /** A field of the property `property` (item `index`, or -1) of `object`. */
    osgField::PropertyField* addPropertyField(osg::Referenced* object, const std::string& property, int index,
                                              const std::string& name);

    // the history
    /** The step Undo would take back, Redo would do again; null for none. */
    SceneStep* nextUndo() const;
    SceneStep* nextRedo() const;
    bool undo();
    bool redo();

private:
    friend class OwnerContents;

    /** Replaces the root without a step or a word: for the history's steps
     *  and the whole-scene commands, which tell the views themselves. */
    void replaceRoot(osg::Node* root);
    void setFileName(const wxString& fileName);
    /** A structural step: `owners` (null for the root) taken before
     *  `change` runs, again after; recorded and told when `change` says it
     *  changed something. */
    bool recordContents(const wxString& name, const std::vector<osg::Referenced*>& owners,
                        const std::function<bool()>& change, osg::Referenced* focus, osg::Referenced* focusUndone,
                        SceneChange::Kind kind = SceneChange::STRUCTURE);
    /** Adds `node` under `group` unless the scene would then be one the
     *  editor cannot show. */
    bool attach(osg::Group* group, osg::Node* node, std::string* problem);
    /** Keeps a step of the fields made since `step` was begun. */
    void recordFields(std::unique_ptr<class FieldsStep> step, osg::Referenced* focus, osg::Referenced* focusUndone);
    bool fieldsHold(const osgField::Field* field) const;
    /** Tells the views what a step did once it was undone or done again. */
    void tellStep(SceneStep* step, SceneChange::Origin origin);
    void historyChanged();
    void tell(SceneChange::Kind kind, SceneChange::Origin origin, std::vector<osg::ref_ptr<osg::Referenced>> objects,
              osg::Referenced* focus);

    osg::ref_ptr<osg::Node> _root;
    wxString _fileName;
    std::unique_ptr<SceneHistory> _history;
    std::vector<SceneListener*> _listeners;
    /** How the history came to change: an edit, Undo, Redo, a new scene. */
    SceneChange::Origin _origin = SceneChange::EDITED;
    bool _wasModified = false;
};
