/*
 * Diverts std::cout, std::cerr and OSG's notify handler into buffers until stop puts them back;
 * replay then prints what was kept.
 */
#include "messages/KeptMessages.h"

#include <iostream>
#include <string>

KeptMessages::KeptMessages() : _handler(new KeepingNotifyHandler(osg::getNotifyHandler()))
{
    // Text already waiting goes out to the old destination before the switch.
    std::cout.flush();
    std::cerr.flush();
    _previousOut = std::cout.rdbuf(&_out);
    _previousErr = std::cerr.rdbuf(&_err);
    osg::setNotifyHandler(_handler.get());
    _keeping = true;
}

KeptMessages::~KeptMessages()
{
    stop();
}

void KeptMessages::stop()
{
    // Makes a second call harmless, as after replay when the destructor calls stop again.
    if (!_keeping)
        return;
    _keeping = false;
    // only what is still ours is put back
    if (osg::getNotifyHandler() == _handler.get())
        osg::setNotifyHandler(_handler->previous());
    if (std::cout.rdbuf() == &_out)
        std::cout.rdbuf(_previousOut);
    if (std::cerr.rdbuf() == &_err)
        std::cerr.rdbuf(_previousErr);
}

void KeptMessages::replay()
{
    // Must come first, or the text would go straight back into the buffers.
    stop();
    const std::string out = _out.str(), err = _err.str();
    if (!out.empty())
        std::cout << out << std::flush;
    if (!err.empty())
        std::cerr << err << std::flush;
    _handler->sayAgain();
}
