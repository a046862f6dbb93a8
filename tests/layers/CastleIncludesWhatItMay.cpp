// What the castle may use builds: the checks above fail for the include alone.
#include "app/Main.h"
#include "castle/GameScene.h"
#include "platform/stage/Stage.h"
#include "ui/PopUpClip.h"
