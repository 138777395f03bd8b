#pragma once

#include "messages/KeepingNotifyHandler.h"

#include <osg/ref_ptr>

#include <sstream>
#include <streambuf>

/** Keeps what OSG and the standard streams say while the message window
 *  does not exist yet, to say it again once the window has taken them: the
 *  default settings are read before the first frame, the window is made
 *  after it, and what the read said belongs in the window. */
class KeptMessages
{
public:
    /** Starts keeping: OSG's messages and std::cout and std::cerr. */
    KeptMessages();
    /** Stops keeping; what was kept and not said again is dropped. */
    ~KeptMessages();

    KeptMessages(const KeptMessages&) = delete;
    KeptMessages& operator=(const KeptMessages&) = delete;

    /** Stops keeping: the streams and OSG's messages go where they went
     *  before. To be called before anything else takes them over, which
     *  would give them back to this object at its own end. */
    void stop();
    /** Stops keeping and says everything again where the streams and OSG's
     *  messages now go, each kind in the order it was said. */
    void replay();

private:
    osg::ref_ptr<KeepingNotifyHandler> _handler;
    std::stringbuf _out;
    std::stringbuf _err;
    std::streambuf* _previousOut = nullptr;
    std::streambuf* _previousErr = nullptr;
    bool _keeping = false;
};
