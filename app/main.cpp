// 点兵簿: the forum's officer sign-up calculator.
#include "app/application.h"

int main(int argc, char* argv[]) {
    dbb::Application application(argc, argv);
    return dbb::RunProgram(application);
}
