/*
 * Ties class names in the library to the C++ types that carry their code. A name is plain text the
 * compiler can't check against the library, so renaming a type must not change its string.
 * BorderTextBase and PopUpClip are absent because one has a protected constructor and the other is
 * a template.
 */
#include "ui/UiClasses.h"

#include "ui/BorderText.h"
#include "ui/BorderText2.h"
#include "ui/BorderText3.h"
#include "ui/BorderText4.h"
#include "ui/BorderText5.h"
#include "ui/DHidari.h"
#include "ui/DMigi.h"
#include "ui/Gani.h"
#include "ui/Ishiani.h"
#include "ui/ItemAni.h"
#include "ui/PicHolder.h"
#include "ui/PicHolder2.h"
#include "ui/PicHolderCentered.h"
#include "ui/SoubiCard.h"
#include "ui/StoryPageTurn.h"
#include "ui/TreasureChest.h"

void registerUiClasses(platform::Library& library) {
  library.registerClass<BorderText>("BorderText");
  library.registerClass<BorderText2>("BorderText2");
  library.registerClass<BorderText3>("BorderText3");
  library.registerClass<BorderText4>("BorderText4");
  library.registerClass<BorderText5>("BorderText5");
  // Gani, DHidari, DMigi and Ishiani require an `_in` of a label type, so those labels must be
  // registered too; ItemAni asks just for a plain Clip.
  library.registerClass<Gani>("Gani");
  library.registerClass<DHidari>("DHidari");
  library.registerClass<DMigi>("DMigi");
  library.registerClass<Ishiani>("Ishiani");
  library.registerClass<ItemAni>("ItemAni");
  library.registerClass<TreasureChest>("TreasureChest");
  library.registerClass<StoryPageTurn>("StoryPageTurn");
  library.registerClass<PicHolder>("PicHolder");
  library.registerClass<PicHolderCentered>("PicHolderCentered");
  library.registerClass<PicHolder2>("PicHolder2");
  library.registerClass<SoubiCard>("SoubiCard");
}
