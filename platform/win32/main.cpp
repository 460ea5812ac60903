// 点兵簿 for Windows: the start-up every face shares, on native Win32 windows.
#include "app/application.h"

int main() {
    return dbb::RunProgram();
}
