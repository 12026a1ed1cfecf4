#include "app/App.h"

int main(int argc, char** argv)
{
    return tovanu::_Main(argc, argv);
}
