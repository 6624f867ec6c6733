#pragma once

#include "platform/SheetStream.h"

#include <memory>

// A source read on a thread of its own, a few pieces ahead of its reader, so that unpacking a
// sheet and scanning it go side by side. The source is not used after this ends.
class ReadAhead
{
public:
    explicit ReadAhead(SheetStream::Source source);
    ~ReadAhead();
    ReadAhead(const ReadAhead &) = delete;
    ReadAhead &operator=(const ReadAhead &) = delete;
    // As a source reads: bytes read into `to`; 0 at the end; -1 on a failure.
    qsizetype read(char *to, qsizetype room);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
