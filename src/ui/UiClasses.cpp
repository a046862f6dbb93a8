#include "ui/UiClasses.h"

#include <memory>

#include "ui/BorderText.h"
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

namespace {

// The outlined labels the layouts name, each a BorderText of its own look.
struct LabelLook {
  const char* symbol;
  BorderText::Style style;
};
constexpr LabelLook kLabelLooks[] = {
    // The gold won, with its coin.
    {"BorderText", {.outline = 3, .unitMark = true}},
    // Numbers placed in the editor.
    {"BorderText2", {.outline = 3}},
    // The damage numbers, with a thinner outline.
    {"BorderText3", {.outline = 2.5}},
    // Words, shown as given.
    {"BorderText4", {.outline = 2}},
    // The stones picked up, a face and a mark frame per kind.
    {"BorderText5", {.outline = 3, .unitMark = true, .stoneFaces = true}},
};

}  // namespace

void registerUiClasses(platform::Library& library) {
  for (const LabelLook& look : kLabelLooks) {
    const BorderText::Style style = look.style;
    library.registerClass(
        look.symbol, [style] { return std::make_unique<BorderText>(style); },
        BorderText::requiredChildren(style));
  }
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
