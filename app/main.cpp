#include "app/App.h"

int main(int argc, char** argv)
{
    return tovanu::Main(argc, argv);
}
