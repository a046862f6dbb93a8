/*
 * Saves the painters' canvases as the PNG files of the scenery set, then lays those files out on
 * contact sheets. writeScenery installs the palette, loads the recipes and hands each painter to a
 * helper that pairs its calls with file names. writeSceneryContactSheets shares no objects with it
 * but reads the PNGs back from outDir by name, so it has to run afterwards on the same folder. The
 * names are therefore the link between the halves: a picture renamed in a writer must be renamed
 * in the sheet lists too. No exception is caught here, so a failure leaves the files saved so far
 * in place.
 */
#include "Scenery.h"

#include <string>
#include <vector>

#include "CastlePainter.h"
#include "Colours.h"
#include "ContactSheet.h"
#include "DungeonPainter.h"
#include "ExpeditionPainter.h"
#include "LevelLooks.h"
#include "StoryPainter.h"
#include "TemplateBook.h"
#include "UiKitPainter.h"

namespace fs = std::filesystem;
using namespace scenery;

namespace {

// Joins a picture's name without its extension, which the callers append. Numbers are not padded:
// ("S", 3, "-1") gives "S3-1" and level 10 gives "S10-1".
std::string numbered(const std::string& head, int n, const std::string& tail = "") {
  return head + std::to_string(n) + tail;
}

// Saves three pictures a level and one cover shared by the levels, 31 files for ten levels.
void writeDungeon(const DungeonPainter& d, const fs::path& out) {
  for (int level = 1; level <= LevelLooks::kLevels; ++level) {
    d.grounds(level).save(out / (numbered("S", level, "-1") + ".png"));
    d.floor(level).save(out / (numbered("S", level, "-2") + ".png"));
    d.levelMark(level).save(out / (numbered("LevelMark", level) + ".png"));
  }
  d.cover().save(out / "FloorCover.png");
}

void writeCastles(const fs::path& out) {
  for (int rank = 1; rank <= CastlePainter::kRanks; ++rank) {
    CastlePainter::picture(rank).save(out / (numbered("Castle", rank) + ".png"));
    CastlePainter::backdrop(rank).save(out / (numbered("CastleBg", rank) + ".png"));
  }
}

// Ranks start at 2 here, so ten ranks give nine pairs, Shiro2-1 to Shiro10-2. The story sheet
// loops from 2 as well and would throw on a missing file if it began at 1.
void writeStories(const StoryPainter& s, const fs::path& out) {
  for (int rank = 2; rank <= CastlePainter::kRanks; ++rank) {
    s.raising(rank).save(out / (numbered("Shiro", rank, "-1") + ".png"));
    s.celebration(rank).save(out / (numbered("Shiro", rank, "-2") + ".png"));
  }
  s.throneRoom().save(out / "StoryKing.png");
  s.village().save(out / "StoryVillage.png");
  s.dungeonMouth().save(out / "StoryDungeon.png");
  s.treasure().save(out / "StoryTreasure.png");
  s.peace().save(out / "StoryPeace.png");
  s.title().save(out / "TitleBg.png");
  s.titleLogo().save(out / "TitleLogo.png");
  s.titleLogo(StoryPainter::Name::kLatin).save(out / "TitleLogo.en.png");
  s.share().save(out / "SNSBIT.png");
  s.share(StoryPainter::Name::kLatin).save(out / "SNSBIT.en.png");
  s.doorHalf(false).save(out / "LoadingDoorL.png");
  s.doorHalf(true).save(out / "LoadingDoorR.png");
  s.doorsShut().save(out / "LoadingCover.png");
}

void writeUiKit(const UiKitPainter& u, const fs::path& out) {
  auto save = [&](const PixelCanvas& c, const std::string& name) { c.save(out / (name + ".png")); };
  save(u.popFrame(600, 800), "PopFrameL");
  save(u.popFrame(560, 560), "PopFrameM");
  save(u.popFrame(500, 300), "PopFrameS");
  save(u.insetPanel(520, 240), "Panel");
  save(u.insetPanel(540, 120), "PanelRow");
  save(u.messageBox(), "MsgBox");
  save(u.headerBar(), "HeaderBar");
  save(u.footerBar(), "FooterBar");
  using State = UiKitPainter::ButtonState;
  struct Size {
    const char* name;
    int w, h;
  };
  // The enum's numeric value becomes the file suffix, while the contact sheet asks for -1 to -3 as
  // plain numbers. Renumbering ButtonState would rename these files and make the sheet fail on a
  // name it cannot find.
  for (const Size& s : {Size{"BtnL", 360, 96}, Size{"BtnM", 240, 80}, Size{"BtnS", 160, 64}})
    for (State st : {State::Normal, State::Pressed, State::Disabled})
      save(u.button(s.w, s.h, st),
           std::string(s.name) + "-" + std::to_string(static_cast<int>(st)));
  save(u.closeButton(false), "BtnClose-1");
  save(u.closeButton(true), "BtnClose-2");
  save(u.arrowButton(false, false), "BtnPrev");
  save(u.arrowButton(false, true), "BtnPrev-2");
  save(u.arrowButton(true, false), "BtnNext");
  save(u.arrowButton(true, true), "BtnNext-2");
  for (int style = 1; style <= 2; ++style) {
    save(u.hpFrame(style), numbered("HpBarFrame", style));
    save(u.hpFill(style), numbered("HpBarFill", style));
  }
  save(u.marker(), "Marker");
  save(u.badgeNew(), "BadgeNew");
  save(u.badgeCount(), "BadgeCount");
  save(u.iconGold(), "IconGold");
  save(u.iconDay(), "IconDay");
  save(u.iconRank(), "IconRank");
  save(u.iconParty(), "IconParty");
  save(u.iconLock(), "IconLock");
  save(u.iconCheck(), "IconCheck");
  save(u.iconSpeed(1), "IconSpeed1");
  save(u.iconSpeed(2), "IconSpeed2");
  for (int kind = 1; kind <= 3; ++kind) save(u.stone(kind), numbered("Stone", kind));
  save(u.signboard(), "Signboard");
  save(u.hammer(1), "KyokaHammer-1");
  save(u.hammer(2), "KyokaHammer-2");
  save(u.dust(), "KyokaDust");
  // The bound 7 is repeated in the contact sheet's AppIcon loop; change both together.
  for (int n = 1; n <= 7; ++n) save(u.appIcon(n), numbered("AppIcon", n));
}

void writeExpedition(const ExpeditionPainter& e, const fs::path& out) {
  auto save = [&](const PixelCanvas& c, const std::string& name) { c.save(out / (name + ".png")); };
  save(e.floorSign(), "FloorSign");
  save(e.floorPlate(), "FloorPlate");
  save(e.bannerBand(false), "BannerBand");
  save(e.bannerBand(true), "BannerBandDark");
  save(e.gameOverVeil(), "GameOverVeil");
  save(e.treasureRays(), "TreasureRays");
  save(e.ribbonTitle(), "RibbonTitle");
  save(e.dungeonMap(), "DungeonMap");
  save(e.mapFlag(), "MapFlag");
  save(e.mapMedal(), "MapMedal");
  save(e.mapRing(), "MapRing");
  save(e.iconRetreat(), "IconRetreat");
  save(e.iconResume(), "IconResume");
}

void addAll(ContactSheet& sheet, const fs::path& out, const std::vector<std::string>& names) {
  // The extension is appended as text because some names already hold a dot: "TitleLogo.en" must
  // become "TitleLogo.en.png", whereas replacing the extension would drop the ".en". The bare name
  // also serves as the thumbnail's label.
  for (const std::string& n : names) sheet.add(out / (n + ".png"), n);
}

}  // namespace

void writeScenery(const artgen::Palette& palette, const fs::path& recipeDir,
                  const fs::path& outDir) {
  // Must come before any painting, since palette() and col() throw until a palette is installed.
  usePalette(palette);
  const fs::path recipes = recipeDir / "scenery";
  // Both recipes are loaded before the output folder is created, so a bad level recipe throws
  // before any picture is written. These locals must also outlive the painters below:
  // DungeonPainter keeps references to them, not copies.
  const TemplateBook book = TemplateBook::load(recipes / "templates.txt");
  const LevelLooks looks = LevelLooks::load(recipes / "levels.txt");
  fs::create_directories(outDir);
  writeDungeon(DungeonPainter(looks, book), outDir);
  writeCastles(outDir);
  writeStories(StoryPainter(book), outDir);
  writeUiKit(UiKitPainter(book), outDir);
  writeExpedition(ExpeditionPainter(), outDir);
}

// Each sheet is filled first and reaches the disk only in its save call. A picture that cannot be
// read makes add throw, so that sheet is not written, though sheets saved earlier remain.
void writeSceneryContactSheets(const fs::path& outDir, const fs::path& contactDir) {
  fs::create_directories(contactDir);

  ContactSheet dungeon("scenery: dungeon levels 1-10 (grounds, floor, mark) and floor cover", 0.5,
                       1400);
  for (int level = 1; level <= LevelLooks::kLevels; ++level) {
    // grounds over three stacked floors, as the floor column shows them
    addAll(dungeon, outDir,
           {numbered("S", level, "-1"), numbered("S", level, "-2"), numbered("LevelMark", level)});
    // At half scale a level takes about 320 + 320 + 32 = 672 of the 1400 units, so without the
    // break the next level would start on the same row.
    dungeon.breakRow();
  }
  addAll(dungeon, outDir, {"FloorCover"});
  dungeon.save(contactDir / "scenery-dungeon.png");

  ContactSheet castle("scenery: castle ranks 1-10 (castle alone, castle screen backdrop)", 0.5,
                      1400);
  // Two passes keep the sizes apart: ten castles at half scale need 1200 units and can share a
  // row, while backdrops are 320 wide each, so at most four fit before the row wraps.
  for (int rank = 1; rank <= CastlePainter::kRanks; ++rank)
    addAll(castle, outDir, {numbered("Castle", rank)});
  castle.breakRow();
  for (int rank = 1; rank <= CastlePainter::kRanks; ++rank)
    addAll(castle, outDir, {numbered("CastleBg", rank)});
  castle.save(contactDir / "scenery-castle.png");

  ContactSheet story(
      "scenery: story pictures of ranks 2-10, opening and ending pages, title, share, loading", 0.5,
      1400);
  for (int rank = 2; rank <= CastlePainter::kRanks; ++rank)
    addAll(story, outDir, {numbered("Shiro", rank, "-1"), numbered("Shiro", rank, "-2")});
  story.breakRow();
  addAll(story, outDir,
         {"StoryKing", "StoryVillage", "StoryDungeon", "StoryTreasure", "StoryPeace"});
  story.breakRow();
  addAll(story, outDir,
         {"TitleBg", "TitleLogo", "TitleLogo.en", "SNSBIT", "SNSBIT.en", "LoadingCover",
          "LoadingDoorL", "LoadingDoorR"});
  story.save(contactDir / "scenery-story.png");

  ContactSheet kit(
      "scenery: UI kit (frames, bars, buttons, bars, badges, icons, stones, signboard)", 0.5, 1400);
  addAll(kit, outDir, {"PopFrameL", "PopFrameM", "PopFrameS", "Panel", "PanelRow", "MsgBox"});
  kit.breakRow();
  addAll(kit, outDir, {"HeaderBar", "FooterBar"});
  kit.breakRow();
  // Rebuilds the nine button names without using ButtonState, so a new state or size has to be
  // added here by hand.
  for (const char* size : {"BtnL", "BtnM", "BtnS"})
    for (int state = 1; state <= 3; ++state)
      addAll(kit, outDir, {std::string(size) + "-" + std::to_string(state)});
  kit.breakRow();
  // The scale is fixed for a whole sheet at construction, so the pieces shown at full size need a
  // sheet of their own beside the half-scale kit.
  ContactSheet small("scenery: UI kit small pieces at full size", 1.0, 1400);
  addAll(small, outDir,
         {"BtnClose-1",  "BtnClose-2",    "BtnPrev",       "BtnPrev-2",  "BtnNext",   "BtnNext-2",
          "HpBarFrame1", "HpBarFill1",    "HpBarFrame2",   "HpBarFill2", "Marker",    "BadgeNew",
          "BadgeCount",  "IconGold",      "IconDay",       "IconRank",   "IconParty", "IconLock",
          "IconCheck",   "IconSpeed1",    "IconSpeed2",    "Stone1",     "Stone2",    "Stone3",
          "Signboard",   "KyokaHammer-1", "KyokaHammer-2", "KyokaDust"});
  small.breakRow();
  for (int n = 1; n <= 7; ++n) addAll(small, outDir, {numbered("AppIcon", n)});
  kit.save(contactDir / "scenery-uikit.png");

  ContactSheet expedition(
      "scenery: expedition screen (signpost, label plate, banners, game-over veil, treasure "
      "rays, title ribbon, level map and its markers, prompt icons)",
      0.5, 1400);
  addAll(expedition, outDir, {"BannerBand", "BannerBandDark", "GameOverVeil"});
  expedition.breakRow();
  addAll(expedition, outDir,
         {"DungeonMap", "TreasureRays", "RibbonTitle", "FloorSign", "FloorPlate", "MapFlag",
          "MapMedal", "MapRing", "IconRetreat", "IconResume"});
  expedition.save(contactDir / "scenery-expedition.png");
  small.save(contactDir / "scenery-uikit-small.png");
}
