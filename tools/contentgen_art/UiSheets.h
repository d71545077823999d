#pragma once
// The interface sheets: every picture of the menus, popups and the battle's panels, painted here and
// packed into a few sheets (one per screen group, an XML atlas and its PNG under builtin/UI/Sheets/),
// so a screen draws from one or two textures. Frames are named by their resource path ("UI/Coin",
// "UI/Hub/SongRow"); builtin/sheets.json tells the game's resources which sheet holds which picture.
// The game draws none of these pictures itself: a picture missing from the content shows as a
// placeholder.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "ArtGenerator.h"
#include "Draw.h"
#include "UiPainters.h"

namespace contentgen::art {

struct UiPicture {
  std::string path;  // resource path the game asks for
  std::function<ui::Pixels()> paint;
};

struct UiSheet {
  std::string name;  // "Hub" -> builtin/UI/Sheets/Hub.png / .xml
  std::vector<UiPicture> pictures;
};

// Every sheet with its pictures.
std::vector<UiSheet> InterfaceSheets(uint64_t seed);
// One job per sheet.
void AppendInterfaceSheetJobs(std::vector<ArtJob>& plan, uint64_t seed);
// builtin/sheets.json: {"sheets": {"UI/Sheets/Hub": ["UI/Coin", ...], ...}}.
std::string InterfaceSheetsIndexJson();

struct PackedSheet {
  ui::Pixels pixels;
  std::string xml;
};
// Packs pictures into one sheet (each with a border of its own edge pixels, so filtering at a
// picture's edge sees what an own texture clamped to its edge would); identical pictures share a
// place. The top-left 3x3 pixels are opaque white (the game draws solid quads from them).
// `imagePath` is the PNG's file name written into the XML.
PackedSheet PackSheet(const std::vector<std::pair<std::string, ui::Pixels>>& pictures, const std::string& imagePath);

// The pictures of each screen group (UiSheets.*.cpp).
void AddCommonPictures(std::vector<UiPicture>& out);
void AddSettingsPictures(std::vector<UiPicture>& out);
void AddHubPictures(std::vector<UiPicture>& out, uint64_t seed);
// The category banners and the category popup's veil (in the common sheet, with the lock, tick and rays
// the category popup draws over them).
void AddCategoryPictures(std::vector<UiPicture>& out);
void AddPopupPictures(std::vector<UiPicture>& out);
void AddDismantlePictures(std::vector<UiPicture>& out);
void AddPlaygroundPictures(std::vector<UiPicture>& out);
void AddBattlePictures(std::vector<UiPicture>& out);
void AddShopPictures(std::vector<UiPicture>& out);
void AddGachaPictures(std::vector<UiPicture>& out, uint64_t seed);
void AddMiniGamePictures(std::vector<UiPicture>& out);
// The song rows' character icons: a sheet of its own for each mod ("Icons<mod>").
void AddIconSheets(std::vector<UiSheet>& sheets, uint64_t seed);
void AddWheelPictures(std::vector<UiPicture>& out);

// The Cairo-drawn interface pictures that only the battle shows (its sheet holds them).
bool IsBattleInterfacePicture(const std::string& name);

// A Cairo image as premultiplied RGBA pixels.
ui::Pixels FromImage(const Image& image);

}  // namespace contentgen::art
