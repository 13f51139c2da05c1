// SPDX-License-Identifier: MIT
#include "WebPracticeProgram.h"

int main()
{
    // Lives for the whole page: the module never exits while it runs.
    static fomiru::WebPracticeProgram program;
    program.Run();
    return 0;
}
