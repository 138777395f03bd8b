#include "dialogs/wxOsgMessageDialog.h"

#include "dialogs/CappedText.h"
#include "messages/MessageNotifyHandler.h"
#include "messages/MessageQueue.h"
#include "messages/MessageStreamBuffer.h"
#include "resource/FitToText.h"
#include "resource/Resources.h"

#include <wx/combobox.h>
#include <wx/textctrl.h>
#include <wx/thread.h>
#include <wx/xrc/xmlres.h>

#include <iostream>

namespace {

/** The id of the wake-up the queue posts to the dialog. */
const int messagesWaiting = 1;

/** The size the dialog opens with until the user gives it one: the layout's
 *  own minimum leaves the text field too small to read. */
const wxSize defaultSize(480, 320);

/** Bytes of the process's output as text: UTF-8 when they are, else each
 *  byte as a Latin-1 character, so nothing written is lost for one bad byte. */
wxString decode(const std::string& bytes)
{
    wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        text = wxString::From8BitData(bytes.data(), bytes.size());
    // a text control ends its text at a NUL
    text.Replace(wxString(wxUniChar(0)), " ");
    return text;
}

} // namespace

wxBEGIN_EVENT_TABLE(wxOsgMessageDialog, wxDialog)
    EVT_THREAD(messagesWaiting, wxOsgMessageDialog::onMessages)
    EVT_COMBOBOX(XRCID("ID_MSG_LEVEL_COMBO"), wxOsgMessageDialog::onLevel)
    EVT_BUTTON(XRCID("ID_MSG_CLEAR_BUTTON"), wxOsgMessageDialog::onClear)
wxEND_EVENT_TABLE()

wxOsgMessageDialog::wxOsgMessageDialog(wxWindow* parent)
{
    registerOsgLayouts();
    wxXmlResource::Get()->LoadDialog(this, parent, "Message");
    fitToText(this);
    // the window of messages opens larger than its controls need
    wxSize size = defaultSize;
    size.IncTo(GetMinSize());
    SetSize(size);
    _level = XRCCTRL(*this, "ID_MSG_LEVEL_COMBO", wxComboBox);
    if (_level)
    {
        // the entries are OSG's severities in order
        int level = static_cast<int>(osg::getNotifyLevel());
        if (level >= 0 && level < static_cast<int>(_level->GetCount()))
            _level->SetSelection(level);
    }
    _text = XRCCTRL(*this, "ID_MSG_TEXTCTRL", wxTextCtrl);
    if (_text)
        redirect();
}

wxOsgMessageDialog::~wxOsgMessageDialog()
{
    restore();
}

void wxOsgMessageDialog::redirect()
{
    _log.reset(new CappedText(_text, textLimit));
    _queue = std::make_shared<MessageQueue>(textLimit);
    _queue->setWake([this]() { wxQueueEvent(this, new wxThreadEvent(wxEVT_THREAD, messagesWaiting)); });
    _buffer.reset(new MessageStreamBuffer(_queue));

    std::cout.flush();
    std::cerr.flush();
    _previousCout = std::cout.rdbuf(_buffer.get());
    _previousCerr = std::cerr.rdbuf(_buffer.get());
    _previousNotifyHandler = osg::getNotifyHandler();
    _notifyHandler = new MessageNotifyHandler(_queue);
    osg::setNotifyHandler(_notifyHandler.get());
}

void wxOsgMessageDialog::restore()
{
    if (!_queue)
        return;
    // only while OSG still writes through ours: a handler set later stays
    if (osg::getNotifyHandler() == _notifyHandler.get())
        osg::setNotifyHandler(_previousNotifyHandler.get());
    if (std::cout.rdbuf() == _buffer.get())
        std::cout.rdbuf(_previousCout);
    if (std::cerr.rdbuf() == _buffer.get())
        std::cerr.rdbuf(_previousCerr);
    // the handler may still be held by a message under way on another
    // thread; it keeps the queue alive, which no longer wakes anyone
    _queue->setWake(nullptr);
    _notifyHandler = nullptr;
    _previousNotifyHandler = nullptr;
}

void wxOsgMessageDialog::showPendingMessages()
{
    if (_queue && _log)
        _log->append(decode(_queue->take()));
}

void wxOsgMessageDialog::onMessages(wxThreadEvent&)
{
    showPendingMessages();
}

void wxOsgMessageDialog::onLevel(wxCommandEvent&)
{
    int level = _level ? _level->GetSelection() : wxNOT_FOUND;
    if (level >= osg::ALWAYS && level <= osg::DEBUG_FP)
        osg::setNotifyLevel(static_cast<osg::NotifySeverity>(level));
}

void wxOsgMessageDialog::onClear(wxCommandEvent&)
{
    // what is still waiting was written before the click: it goes too
    if (_queue)
        _queue->take();
    if (_log)
        _log->clear();
}
