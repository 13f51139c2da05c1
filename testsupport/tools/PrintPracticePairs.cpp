// SPDX-License-Identifier: MIT
// Prints the pairs a pupil practises (testsupport/PracticePairs.h) as JSON,
// for the practice's browser test: an array of [name, text1, text2], the
// texts in UTF-8 as they are.

#include "testsupport/PracticePairs.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// The table's texts hold no quote, backslash or control character; one
// that did would be a fault of the table, not a text to escape.
std::string Quoted(const char* text)
{
    std::string quoted = "\"";
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"' || *c == '\\' || static_cast<unsigned char>(*c) < 0x20) {
            std::fprintf(stderr, "practice_pairs: %s holds a character JSON would escape\n", text);
            std::exit(1);
        }
        quoted += *c;
    }
    return quoted + "\"";
}

} // namespace

int main()
{
    const char* separator = "[";
    for (const fomiru::test::PracticePair& pair : fomiru::test::kPracticePairs) {
        std::printf("%s[%s, %s, %s]", separator, Quoted(pair.name).c_str(), Quoted(pair.text1).c_str(),
                    Quoted(pair.text2).c_str());
        separator = ",\n ";
    }
    std::printf("]\n");
    return 0;
}
