// Reads a scene file in a process of its own, so that a reader crashing on a
// damaged file costs this process, not the editor (see zel::SafeScene).
#include <zel/SafeScene.h>

int main(int argc, char** argv)
{
    return zel::SafeScene::probeMain(argc, argv);
}
