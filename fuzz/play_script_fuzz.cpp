// Any text as a play script: the parser either accepts each line or names it,
// and never crashes, hangs or reads past its input.

#include "platform/script/play_script.h"

#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tessera;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ParsedScript parsed = parsePlayScript(text, {"ads", "restart", "poke", "give"});
    for (const ScriptLine& line : parsed.lines) {
        if (line.command == "expect") (void)parseExpectation(line.argument);
        (void)parseDuration(line.argument);
        (void)parseValue(line.argument);
    }
    return 0;
}
