// 点兵簿 in a browser: the program's start-up as on the desktop. main returns to the page whenever
// the program waits for the member, and goes on from there when he does something.
#include "app/application.h"

int main() {
    return dbb::RunProgram();
}
