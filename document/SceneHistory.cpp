#include "document/SceneHistory.h"

#include <zel/SafeScene.h>

#include <vector>

SceneHistory::SceneHistory(int maxSteps)
    : wxCommandProcessor(maxSteps)
{
    // Redo's second key, Ctrl+Y, is in the frame's own accelerator table
    SetUndoAccelerator("\tCtrl+Z");
    SetRedoAccelerator("\tCtrl+Shift+Z");
}

SceneHistory::~SceneHistory()
{
    dropSteps(m_commands.GetFirst());
}

void SceneHistory::dropSteps(wxList::compatibility_iterator from)
{
    std::vector<wxCommand*> doomed;
    while (from)
    {
        wxList::compatibility_iterator next = from->GetNext();
        wxCommand* step = static_cast<wxCommand*>(from->GetData());
        if (step == _saved)
        {
            _saved = nullptr;
            _savedLost = true;
        }
        if (m_lastSavedCommand == from)
            m_lastSavedCommand = wxList::compatibility_iterator();
        if (m_currentCommand == from)
            m_currentCommand = from->GetPrevious();
        doomed.push_back(step);
        m_commands.Erase(from);
        from = next;
    }
    // the last reference to a graph nested deeper than a window thread's
    // stack allows may go with a step
    if (!doomed.empty())
        zel::SafeScene::runDeep([&doomed]() {
            for (wxCommand* step : doomed)
                delete step;
        });
}

void SceneHistory::Store(wxCommand* command)
{
    // the steps ahead of the current one are cut off, and with them a saved
    // state among them
    dropSteps(m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst());
    // with a full list the oldest step goes: the state after it becomes the
    // first one the history holds, and the state before it is out of reach
    if (GetMaxCommands() > 0 && static_cast<int>(m_commands.GetCount()) >= GetMaxCommands())
    {
        wxList::compatibility_iterator first = m_commands.GetFirst();
        wxCommand* step = static_cast<wxCommand*>(first->GetData());
        if (!_savedLost && _saved == nullptr)
            _savedLost = true;
        else if (!_savedLost && _saved == step)
            _saved = nullptr;
        if (m_lastSavedCommand == first)
            m_lastSavedCommand = wxList::compatibility_iterator();
        m_commands.Erase(first);
        zel::SafeScene::runDeep([step]() { delete step; });
    }
    wxCommandProcessor::Store(command);
}

bool SceneHistory::Undo()
{
    bool done = wxCommandProcessor::Undo();
    if (_changed)
        _changed();
    return done;
}

bool SceneHistory::Redo()
{
    bool done = wxCommandProcessor::Redo();
    if (_changed)
        _changed();
    return done;
}

void SceneHistory::clear()
{
    dropSteps(m_commands.GetFirst());
    m_currentCommand = wxList::compatibility_iterator();
    markSaved();
    SetMenuStrings();
}

void SceneHistory::SetMenuStrings()
{
    wxCommandProcessor::SetMenuStrings();
    if (_changed)
        _changed();
}

void SceneHistory::markSaved()
{
    _saved = GetCurrentCommand();
    _savedLost = false;
    MarkAsSaved();
    if (_changed)
        _changed();
}

void SceneHistory::markUnsaved()
{
    _savedLost = true;
    if (_changed)
        _changed();
}

bool SceneHistory::isModified() const
{
    return _savedLost || GetCurrentCommand() != _saved;
}

wxCommand* SceneHistory::nextUndo() const
{
    return GetCurrentCommand();
}

wxCommand* SceneHistory::nextRedo() const
{
    wxList::compatibility_iterator next = m_currentCommand ? m_currentCommand->GetNext() : m_commands.GetFirst();
    return next ? static_cast<wxCommand*>(next->GetData()) : nullptr;
}
