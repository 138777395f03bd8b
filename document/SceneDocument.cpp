#include "document/SceneDocument.h"
#include "desktop/Utf8Text.h"

#include "document/ContentsStep.h"
#include "document/FieldsStep.h"
#include "document/Ownership.h"
#include "document/PropertyStep.h"
#include "document/SceneHistory.h"
#include "document/SceneListener.h"
#include "document/ShaderSourceStep.h"

#include <osg/Group>
#include <osg/Notify>
#include <osg/Program>
#include <osg/StateAttribute>
#include <osg/StateSet>
#include <osgDB/FileNameUtils>
#include <osgDB/Options>
#include <osgDB/Registry>
#include <osgField/Field.h>
#include <osgField/FieldFile.h>
#include <osgField/Manager.h>
#include <zel/ProducerManager.h>
#include <zel/SafeScene.h>
#include <zel/SceneEditManager.h>
#include <zel/SceneReach.h>

#include <wx/ffile.h>
#include <wx/file.h>
#include <wx/filename.h>

#include <algorithm>
#include <sstream>

namespace {

void say(wxString* message, const wxString& text)
{
    if (message)
        *message = text;
}

} // namespace

SceneDocument::SceneDocument(int historySteps)
    : _root(new osg::Group), _history(new SceneHistory(historySteps))
{
    _history->setChangedListener([this]() { historyChanged(); });
}

SceneDocument::~SceneDocument()
{
    // the steps let go of what they kept before the listeners are gone
    _history->setChangedListener(nullptr);
    _history.reset();
}

bool SceneDocument::isModified() const
{
    return _history && _history->isModified();
}

void SceneDocument::addListener(SceneListener* listener)
{
    if (listener && std::find(_listeners.begin(), _listeners.end(), listener) == _listeners.end())
        _listeners.push_back(listener);
}

void SceneDocument::removeListener(SceneListener* listener)
{
    _listeners.erase(std::remove(_listeners.begin(), _listeners.end(), listener), _listeners.end());
}

bool SceneDocument::holds(const osg::Referenced* object) const
{
    if (!object)
        return false;
    if (dynamic_cast<const osgField::Field*>(object))
        return true;
    // what keeps the way up to its owners: the scene's or not
    if (dynamic_cast<const osg::Node*>(object) || dynamic_cast<const osg::StateSet*>(object) ||
        dynamic_cast<const osg::StateAttribute*>(object))
        return zel::reach::isUnder(object, _root.get());
    // what keeps no way up (images, arrays, uniforms, shapes) was reached
    // through an object of the scene; the managers of the view are no
    // objects of OSG
    return dynamic_cast<const osg::Object*>(object) != nullptr;
}

// ---------------------------------------------------------------------------
// whole scenes

void SceneDocument::newScene()
{
    open(new osg::Group, wxEmptyString);
}

void SceneDocument::open(osg::Node* scene, const wxString& fileName)
{
    osgField::Manager::instance()->clear();
    if (scene)
        replaceRoot(scene);
    _origin = SceneChange::REPLACED;
    _history->clear();
    _origin = SceneChange::EDITED;
    tell(SceneChange::STRUCTURE, SceneChange::REPLACED, {_root.get()}, nullptr);
    tell(SceneChange::FIELDS, SceneChange::REPLACED, {}, nullptr);
    setFileName(scene ? fileName : wxString());
}

bool SceneDocument::save(const wxString& path, std::string* reason, wxString* fieldsMessage,
                         const std::function<bool(double)>& progress)
{
    const wxString target = fromStd(osgDB::convertFileNameToNativeStyle(toStd(path)));
    if (!zel::ProducerManager::saveNode(_root.get(), toStd(target), reason, progress))
        return false;
    saveFields(target, fieldsMessage);
    setFileName(target);
    _origin = SceneChange::REPLACED;
    _history->markSaved();
    _origin = SceneChange::EDITED;
    return true;
}

bool SceneDocument::writeCopy(const wxString& path, std::string* reason, wxString* fieldsMessage)
{
    // the copy lies elsewhere than the scene's file: the images it names
    // could not be found from there, so their pixels go into the copy
    const osgDB::Options* registry = osgDB::Registry::instance()->getOptions();
    osg::ref_ptr<osgDB::Options> options =
        registry ? new osgDB::Options(*registry, osg::CopyOp::SHALLOW_COPY) : new osgDB::Options;
    options->setOptionString(options->getOptionString() + " WriteImageHint=IncludeData");
    if (!zel::ProducerManager::saveNode(_root.get(), toStd(path), reason, zel::SafeScene::Progress(), options.get()))
        return false;
    saveFields(path, fieldsMessage);
    return true;
}

void SceneDocument::openRecovered(osg::Node* scene, const wxString& fileName)
{
    open(scene, fileName);
    if (scene)
        _history->markUnsaved();
}

void SceneDocument::setFileName(const wxString& fileName)
{
    if (fileName == _fileName)
        return;
    _fileName = fileName;
    tell(SceneChange::FILE_NAME, SceneChange::REPLACED, {}, nullptr);
}

void SceneDocument::replaceRoot(osg::Node* root)
{
    _root = root ? root : new osg::Group;
}

wxString SceneDocument::fieldsFileOf(const wxString& scenePath)
{
    return scenePath + ".fields";
}

bool SceneDocument::saveFields(const wxString& scenePath, wxString* message)
{
    say(message, wxEmptyString);
    osgField::Manager* manager = osgField::Manager::instance();
    const wxString path = fieldsFileOf(scenePath);
    const osgField::ElapsedTime* time = manager->getGlobalTime();
    if (manager->getNumFields() == 0 && time->getSpeed() == 1.0 && !time->getPaused())
    {
        // nothing to keep: a file left from an earlier save would bring back fields that are gone
        if (wxFileName::FileExists(path) && !wxRemoveFile(path))
        {
            say(message, "The old fields file " + path + " could not be removed");
            return false;
        }
        return true;
    }

    std::ostringstream text;
    std::vector<std::string> messages;
    osgField::FieldFile::write(text, manager, _root.get(), messages);
    // the old file stays whole until the new one is complete
    wxTempFile file(path);
    const std::string bytes = text.str();
    if (!file.IsOpened() || !file.Write(bytes.data(), bytes.size()) || !file.Commit())
    {
        say(message, "The fields could not be saved to " + path);
        OSG_WARN << "Scenewright: the fields could not be saved to " << toStd(path) << std::endl;
        return false;
    }
    for (const std::string& line : messages)
        OSG_WARN << "Scenewright: saving the fields: " << line << std::endl;
    if (!messages.empty())
        say(message, wxString::Format("%d field(s) left out of the fields file: ", static_cast<int>(messages.size())) +
                         fromStd(messages.front()));
    return true;
}

bool SceneDocument::loadFields(const wxString& scenePath, wxString* message)
{
    say(message, wxEmptyString);
    const wxString path = fieldsFileOf(scenePath);
    if (!wxFileName::FileExists(path))
        return true;
    wxFFile file(path, "rb");
    std::string bytes;
    if (file.IsOpened())
    {
        const wxFileOffset length = file.Length();
        if (length > 0)
        {
            bytes.resize(static_cast<std::size_t>(length));
            bytes.resize(file.Read(&bytes[0], bytes.size()));
        }
    }
    std::vector<std::string> messages;
    std::istringstream in(bytes);
    const bool read =
        file.IsOpened() && osgField::FieldFile::read(in, osgField::Manager::instance(), _root.get(), messages);
    for (const std::string& line : messages)
        OSG_WARN << "Scenewright: " << toStd(path) << ": " << line << std::endl;
    if (!read)
        say(message, "The fields file " + path + " could not be read; the scene has no fields");
    else if (!messages.empty())
        say(message, wxString::Format("Fields of %s: %d message(s), the first: ", wxFileName(path).GetFullName(),
                                      static_cast<int>(messages.size())) +
                         fromStd(messages.front()));
    tell(SceneChange::FIELDS, SceneChange::REPLACED, {}, nullptr);
    return read && messages.empty();
}

// ---------------------------------------------------------------------------
// edits of the structure

bool SceneDocument::recordContents(const wxString& name, const std::vector<osg::Referenced*>& owners,
                                   const std::function<bool()>& change, osg::Referenced* focus,
                                   osg::Referenced* focusUndone, SceneChange::Kind kind)
{
    std::unique_ptr<ContentsStep> step(new ContentsStep(name, this));
    std::vector<osg::Referenced*> taken;
    for (osg::Referenced* owner : owners)
        if (std::find(taken.begin(), taken.end(), owner) == taken.end())
        {
            step->takeBefore(owner);
            taken.push_back(owner);
        }
    if (!change())
        return false;
    step->takeAfter();
    step->setFocus(focus, focusUndone ? focusUndone : taken.empty() ? nullptr : taken.front());
    std::vector<osg::ref_ptr<osg::Referenced>> touched = step->touched();
    _history->Store(step.release());
    tell(kind, SceneChange::EDITED, touched, focus);
    return true;
}

bool SceneDocument::attach(osg::Group* group, osg::Node* node, std::string* problem)
{
    osg::ref_ptr<osg::Node> added = node;
    group->addChild(added.get());
    std::string found = zel::SafeScene::checkGraph(_root.get());
    if (found.empty())
        return true;
    group->removeChild(added.get());
    if (problem)
        *problem = found;
    return false;
}

bool SceneDocument::addNode(const wxString& name, osg::Group* group, osg::Node* node, std::string* problem,
                            std::vector<std::string>* disabledRigs)
{
    if (!node)
        return false;
    return addNodes(name, group, {node}, problem, disabledRigs);
}

bool SceneDocument::addNodes(const wxString& name, osg::Group* group,
                             const std::vector<osg::ref_ptr<osg::Node>>& nodes, std::string* problem,
                             std::vector<std::string>* disabledRigs)
{
    if (!group || nodes.empty() || !holds(group))
        return false;
    for (const osg::ref_ptr<osg::Node>& node : nodes)
        if (!node.valid())
            return false;
    const auto attachAll = [&]() {
        for (size_t i = 0; i < nodes.size(); ++i)
            if (!attach(group, nodes[i].get(), problem))
            {
                // the ones added before it, the group's last children, go
                // again: all or none
                group->removeChildren(group->getNumChildren() - static_cast<unsigned int>(i),
                                      static_cast<unsigned int>(i));
                return false;
            }
        return true;
    };
    if (!recordContents(name, {group}, attachAll, nodes.back().get(), nullptr))
        return false;
    std::vector<std::string> rigs = zel::SafeScene::disableBrokenRigs(_root.get());
    if (disabledRigs)
        *disabledRigs = rigs;
    return true;
}

bool SceneDocument::addObject(osg::Referenced* parent, osg::Referenced* object, int unit)
{
    if (!parent || !object)
        return false;
    return recordContents("New Node", {parent}, [&]() {
        return zel::SceneEditManager::instance()->addChild(parent, object, unit);
    }, object, nullptr);
}

bool SceneDocument::remove(osg::Referenced* owner, osg::Referenced* object, unsigned int occurrence)
{
    if (!owner || !object || !ownership::canTake(owner, object) || !holds(owner))
        return false;
    osg::ref_ptr<osg::Referenced> keep = object;
    return recordContents("Remove Item", {owner},
                          [&]() { return ownership::take(owner, object, occurrence); }, owner, object);
}

bool SceneDocument::moveNode(osg::Node* node, osg::Group* from, unsigned int occurrence, osg::Group* to,
                             bool instance, std::string* problem)
{
    if (!node || !from || !to || !holds(from) || !holds(to))
        return false;
    osg::ref_ptr<osg::Node> keep = node;
    return recordContents(instance ? "Add Instance" : "Move Node", {from, to}, [&]() {
        // in first, so that a refused one (a scene too deep) leaves it where it was
        const unsigned int index = ownership::childIndex(from, node, occurrence);
        if (!attach(to, node, problem))
            return false;
        if (!instance)
            from->removeChildren(index, 1);
        return true;
    }, node, node);
}

bool SceneDocument::replaceNode(const wxString& name, osg::Node* node, osg::Node* replacement)
{
    if (!node || !replacement)
        return false;
    // the node's place in the scene: the root itself, or every group of
    // the scene that holds it
    osg::ref_ptr<osg::Node> keep = node;
    std::vector<osg::Referenced*> owners;
    const bool isRoot = node == _root.get();
    if (isRoot)
        owners.push_back(nullptr);
    else
        for (osg::Group* parent : node->getParents())
            if (holds(parent))
                owners.push_back(parent);
    if (owners.empty())
        return false;
    return recordContents(name, owners, [&]() {
        if (isRoot)
            replaceRoot(replacement);
        for (osg::Referenced* owner : owners)
            if (osg::Group* group = dynamic_cast<osg::Group*>(owner))
                for (unsigned int i = 0; i < group->getNumChildren(); ++i)
                    if (group->getChild(i) == node)
                        group->setChild(i, replacement);
        return true;
    }, replacement, node);
}

bool SceneDocument::changeContents(const wxString& name, osg::Referenced* owner, osg::Referenced* object,
                                   const std::function<bool()>& change)
{
    // what the scene tree lists stays: the object shows other values
    return recordContents(name, {owner}, change, object, object, SceneChange::PROPERTY);
}

// ---------------------------------------------------------------------------
// edits of values

bool SceneDocument::recordProperties(const wxString& name, const std::vector<PropertyChange>& changes)
{
    if (changes.empty() || !holds(changes.front().object.get()))
        return false;
    std::unique_ptr<PropertyStep> step(new PropertyStep(name, changes));
    std::vector<osg::ref_ptr<osg::Referenced>> touched = step->touched();
    _history->Store(step.release());
    tell(SceneChange::PROPERTY, SceneChange::EDITED, touched, changes.front().object.get());
    return true;
}

bool SceneDocument::setShaderSource(osg::Shader* shader, const std::string& source)
{
    if (!shader || shader->getShaderSource() == source)
        return false;
    if (programsOf(shader).empty())
        return false;
    std::unique_ptr<ShaderSourceStep> step(new ShaderSourceStep(shader, shader->getShaderSource(), source));
    step->Do();
    std::vector<osg::ref_ptr<osg::Referenced>> touched = step->touched();
    _history->Store(step.release());
    tell(SceneChange::PROPERTY, SceneChange::EDITED, touched, shader);
    return true;
}

namespace {

/** Gathers the programs holding one shader from every state set met. */
class ProgramFinder : public osg::NodeVisitor
{
public:
    explicit ProgramFinder(const osg::Shader* shader)
        : osg::NodeVisitor(TRAVERSE_ALL_CHILDREN), _shader(shader)
    {
    }

    void apply(osg::Node& node) override
    {
        look(node.getStateSet());
        traverse(node);
    }

    void apply(osg::Drawable& drawable) override { look(drawable.getStateSet()); }

    std::vector<osg::Program*> programs;

private:
    void look(osg::StateSet* stateSet)
    {
        if (!stateSet)
            return;
        osg::Program* program = dynamic_cast<osg::Program*>(stateSet->getAttribute(osg::StateAttribute::PROGRAM));
        if (!program || std::find(programs.begin(), programs.end(), program) != programs.end())
            return;
        for (unsigned int i = 0; i < program->getNumShaders(); ++i)
            if (program->getShader(i) == _shader)
            {
                programs.push_back(program);
                return;
            }
    }

    const osg::Shader* _shader;
};

} // namespace

std::vector<osg::Program*> SceneDocument::programsOf(const osg::Shader* shader) const
{
    ProgramFinder finder(shader);
    _root->accept(finder);
    return finder.programs;
}

// ---------------------------------------------------------------------------
// edits of the fields

void SceneDocument::recordFields(std::unique_ptr<FieldsStep> step, osg::Referenced* focus,
                                 osg::Referenced* focusUndone)
{
    step->takeAfter();
    step->setFocus(focus, focusUndone);
    std::vector<osg::ref_ptr<osg::Referenced>> touched = step->touched();
    _history->Store(step.release());
    tell(SceneChange::FIELDS, SceneChange::EDITED, touched, focus);
}

bool SceneDocument::fieldsHold(const osgField::Field* field) const
{
    osgField::Manager* manager = osgField::Manager::instance();
    for (unsigned int i = 0; i < manager->getNumFields(); ++i)
        if (manager->getField(i) == field)
            return true;
    return false;
}

osgField::Field* SceneDocument::newField(const std::string& kind, const std::string& name, osgField::Field* current,
                                         const std::function<bool()>& asSource)
{
    std::unique_ptr<FieldsStep> step(new FieldsStep("New Field"));
    osgField::Field* field = osgField::Manager::instance()->createField(kind);
    if (!field)
        return nullptr;
    field->setName(name);
    if (current && current->acceptsInput(field) && asSource && asSource())
        current->connectInput(field);
    recordFields(std::move(step), field, current);
    return field;
}

bool SceneDocument::connectField(osgField::Field* target, osgField::Field* source)
{
    if (!target || !source)
        return false;
    std::unique_ptr<FieldsStep> step(new FieldsStep("Connect Field To"));
    target->connectInput(source);
    recordFields(std::move(step), source, source);
    return true;
}

bool SceneDocument::disconnectField(osgField::Field* field)
{
    if (!field)
        return false;
    std::unique_ptr<FieldsStep> step(new FieldsStep("Disconnect Field"));
    field->disconnectInput();
    recordFields(std::move(step), field, field);
    return true;
}

bool SceneDocument::removeField(osgField::Field* field)
{
    if (!field || !fieldsHold(field))
        return false;
    osg::ref_ptr<osgField::Field> keep = field;
    std::unique_ptr<FieldsStep> step(new FieldsStep("Remove Item"));
    field->disconnectInput();
    osgField::Manager::instance()->removeField(field);
    recordFields(std::move(step), nullptr, field);
    return true;
}

osgField::PropertyField* SceneDocument::addPropertyField(osg::Referenced* object, const std::string& property,
                                                         int index, const std::string& name)
{
    if (!object)
        return nullptr;
    std::unique_ptr<FieldsStep> step(new FieldsStep("Add Field"));
    osgField::PropertyField* field = osgField::Manager::instance()->createProperty(object, property, index);
    if (!field)
        return nullptr;
    field->setName(name);
    recordFields(std::move(step), field, object);
    return field;
}

// ---------------------------------------------------------------------------
// the history

SceneStep* SceneDocument::nextUndo() const
{
    return dynamic_cast<SceneStep*>(_history->nextUndo());
}

SceneStep* SceneDocument::nextRedo() const
{
    return dynamic_cast<SceneStep*>(_history->nextRedo());
}

bool SceneDocument::undo()
{
    SceneStep* step = nextUndo();
    if (!step)
        return false;
    _origin = SceneChange::UNDONE;
    const bool done = _history->Undo();
    _origin = SceneChange::EDITED;
    if (done)
        tellStep(step, SceneChange::UNDONE);
    return done;
}

bool SceneDocument::redo()
{
    SceneStep* step = nextRedo();
    if (!step)
        return false;
    _origin = SceneChange::REDONE;
    const bool done = _history->Redo();
    _origin = SceneChange::EDITED;
    if (done)
        tellStep(step, SceneChange::REDONE);
    return done;
}

void SceneDocument::tellStep(SceneStep* step, SceneChange::Origin origin)
{
    SceneChange::Kind kind = SceneChange::STRUCTURE;
    switch (step->shows())
    {
    case SceneStep::SHOWS_PROPERTIES:
        kind = SceneChange::PROPERTY;
        break;
    case SceneStep::SHOWS_STRUCTURE:
        kind = SceneChange::STRUCTURE;
        break;
    case SceneStep::SHOWS_FIELDS:
        kind = SceneChange::FIELDS;
        break;
    }
    tell(kind, origin, step->touched(), step->focus(origin == SceneChange::UNDONE));
}

void SceneDocument::historyChanged()
{
    tell(SceneChange::HISTORY, _origin, {}, nullptr);
    const bool modified = isModified();
    if (modified == _wasModified)
        return;
    _wasModified = modified;
    tell(SceneChange::MODIFIED, _origin, {}, nullptr);
}

void SceneDocument::tell(SceneChange::Kind kind, SceneChange::Origin origin,
                         std::vector<osg::ref_ptr<osg::Referenced>> objects, osg::Referenced* focus)
{
    SceneChange change{kind, origin, std::move(objects), focus};
    // a listener may leave the list while it is told
    std::vector<SceneListener*> listeners = _listeners;
    for (SceneListener* listener : listeners)
        if (std::find(_listeners.begin(), _listeners.end(), listener) != _listeners.end())
            listener->sceneChanged(change);
}
