#pragma once

#include <osg/Notify>
#include <osg/ref_ptr>

#include <wx/dialog.h>

#include <iosfwd>
#include <memory>
#include <streambuf>

class CappedText;
class MessageQueue;
class MessageStreamBuffer;
class wxComboBox;
class wxTextCtrl;
class wxThreadEvent;

/** Everything the process writes to std::cout and std::cerr, and every OSG
 *  message at or above the chosen level, gathered in a text field for the
 *  dialog's whole life, shown or not; its combo sets how verbose OSG is.
 *
 *  Text may come from any thread: it waits in a queue and the GUI thread
 *  appends it. The field keeps the newest few megabytes. */
class wxOsgMessageDialog : public wxDialog
{
public:
    /** Characters the text field keeps at most. */
    static constexpr size_t textLimit = 4 * 1024 * 1024;

    explicit wxOsgMessageDialog(wxWindow* parent);
    /** Gives both streams, and OSG's messages, back to where they went. */
    ~wxOsgMessageDialog() override;

    wxTextCtrl* getTextCtrl() const { return _text; }
    /** Appends what is waiting in the queue now (the GUI thread does so by
     *  itself soon after anything is written). */
    void showPendingMessages();

private:
    void redirect();
    void restore();

    void onMessages(wxThreadEvent& event);
    void onLevel(wxCommandEvent& event);
    void onClear(wxCommandEvent& event);

    wxComboBox* _level = nullptr;
    wxTextCtrl* _text = nullptr;
    std::shared_ptr<MessageQueue> _queue;
    std::unique_ptr<MessageStreamBuffer> _buffer;
    std::unique_ptr<CappedText> _log;
    std::streambuf* _previousCout = nullptr;
    std::streambuf* _previousCerr = nullptr;
    osg::ref_ptr<osg::NotifyHandler> _notifyHandler;
    osg::ref_ptr<osg::NotifyHandler> _previousNotifyHandler;

    wxDECLARE_EVENT_TABLE();
};
