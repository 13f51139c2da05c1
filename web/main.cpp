// SPDX-License-Identifier: MIT
#include "WebProgram.h"

int main()
{
    // Lives for the whole page: the module never exits while it runs.
    static fomiru::WebProgram program;
    program.Run();
    return 0;
}
