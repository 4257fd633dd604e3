// veltrano-bridge: runs inside a Wine prefix (or any Windows session) and answers the requests of
// the bridge protocol on its standard input with that session's desktop, on its standard output,
// until its input ends. Nothing else is written to the standard output.

#include "platform/bridge/BridgeProtocol.h"
#include "platform/win32/Win32Desktop.h"

#include <cstdio>

#include <fcntl.h>
#include <io.h>

int main() {
    using namespace veltrano::platform;
    // The protocol is binary: no newline translation either way.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    // Answers of a megabyte (a long dealer text, a table's pixels) leave in few writes.
    std::setvbuf(stdout, nullptr, _IOFBF, 1 << 20);
    std::setvbuf(stdin, nullptr, _IOFBF, 1 << 16);
    Win32Desktop desktop;
    return bridge::Serve(desktop, stdin, stdout);
}
